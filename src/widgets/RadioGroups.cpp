/*
 * Builds a captioned box of radio buttons stacked in one column; the box is the Qt parent of the
 * layout, the buttons and the group, so deleting it frees them all.
 */
#include "widgets/RadioGroups.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pistora {

QGroupBox *NamedRadioGroup(QWidget *parent, const char *name, const QString &caption, const QStringList &items,
                           QButtonGroup *&group)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    auto *layout = new QVBoxLayout(box);
    group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto *radio = new QRadioButton(items[i], box);
        radio->setObjectName(QStringLiteral("%1Item%2").arg(QString::fromLatin1(name)).arg(i));
        group->addButton(radio, i);
        layout->addWidget(radio);
    }
    // An empty list leaves the group without a button 0 to check.
    if (!items.isEmpty())
        group->button(0)->setChecked(true);
    return box;
}

} // namespace pistora
