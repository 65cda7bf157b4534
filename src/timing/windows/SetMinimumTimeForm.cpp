/*
 * Lays out a small dialog with one free-text edit between an instruction and a warning, then
 * centres it on the primary screen. The text is neither checked nor converted here, so the caller
 * has to parse whatever the edit holds.
 */
#include "timing/windows/SetMinimumTimeForm.h"

#include "widgets/DialogButtons.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace pistora {

TSetMinimumTimeForm::TSetMinimumTimeForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SetMinimumTimeForm"));
    setWindowTitle(QStringLiteral("Minimum Time"));
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(QStringLiteral("Give a minimum time before a finish is accepted for a competitor. Give as "
                                           "seconds (sss) or minutes and seconds (m:ss), or 0 for none. "),
                            this);
    text->setWordWrap(true);
    layout->addWidget(text);
    // No validator or length limit is set, because an entry may contain a colon: 90 and 1:30 are
    // both forms the instruction allows.
    MinimumTimeEdit = new QLineEdit(this);
    MinimumTimeEdit->setObjectName(QStringLiteral("MinimumTimeEdit"));
    layout->addWidget(MinimumTimeEdit);
    auto *warning = new QLabel(QStringLiteral("Be quite sure nobody will get a time less than this !"), this);
    warning->setWordWrap(true);
    layout->addWidget(warning);
    layout->addLayout(OkCancelButtonRow(this, OKButton, CancelButton));
    // The height comes from the size hint, so this has to wait until all widgets are in the
    // layout. The centring below in turn needs the final size.
    resize(320, sizeHint().height());
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

} // namespace pistora
