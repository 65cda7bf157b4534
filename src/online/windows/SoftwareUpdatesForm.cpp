/*
 * Builds a modest dialog that shows the change history in a read-only memo and closes on OK. The
 * constructor creates the memo and the button before its first FormResize call, because that
 * method uses both pointers unchecked; resizeEvent then repeats the same layout for each new
 * window size.
 */
#include "online/windows/SoftwareUpdatesForm.h"

#include "core/base/ErrorTrace.h"
#include "core/base/VersionInfo.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace pistora {

QString ChangeHistoryText()
{
    // The heading line is put together from the version constants, so it follows a new version
    // number by itself, while the "- " lines are fixed text.
    const QStringList lines = {
        QStringLiteral("* ") + DateCreated + QStringLiteral(" ver ") + VersionNumber + QStringLiteral(" rev ") +
            RevisionNumber,
        QStringLiteral("- Live results: every item waits in the send queue until Zentrova confirms it; a refused or "
                       "lost answer is tried again a little later"),
        QStringLiteral("- Live results: the connection status shows a failing link as \"Unable to connect\""),
        QStringLiteral("- Live results: a full send queue says so instead of dropping results"),
        QStringLiteral("- Diagnostics: a failed send says what went wrong"),
        QStringLiteral("- Web pages are reached by HTTPS unless their address says otherwise"),
    };
    return lines.join(u'\n');
}

TSoftwareUpdatesForm::TSoftwareUpdatesForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SoftwareUpdatesForm"));
    setWindowTitle(QStringLiteral("Pistora Software Changes"));
    auto *title = new QLabel(QStringLiteral("This is a list of changes made to the software"), this);
    title->move(8, 8);
    auto *invite = new QLabel(QStringLiteral("Suggestions for improvements are welcome: please e-mail them to "
                                             "Quorvel."),
                              this);
    invite->move(8, 30);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setPlainText(ChangeHistoryText());
    Memo1->move(8, 56);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    resize(640, 480);
    // Qt holds back the resize event of a window that is not shown yet, so the first layout is
    // done here.
    FormResize();
}

void TSoftwareUpdatesForm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TSoftwareUpdatesForm::FormResize()
{
    GuardedVoid("SoftwareUpdates", 101, [this] {
        const int w = width();
        const int h = height();
        // At 640 by 480 the memo becomes 617 by 337 and ends at 56 + 337 = 393, above the button
        // at 410; qMax stops a tiny window from giving a negative size.
        Memo1->resize(qMax(0, w - 23), qMax(0, h - 143));
        // The button keeps its place in a centred strip 512 wide: (640 - 512) / 2 + 214 = 278.
        OKButton->move((w - 512) / 2 + 214, h - 70);
    });
}

} // namespace pistora
