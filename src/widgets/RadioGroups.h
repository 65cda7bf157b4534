#pragma once

#include <QString>
#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QWidget;

namespace pistora {

// A captioned group of radio buttons, one per item, numbered from 0 in `group` and named
// <name>Item<n> for look-ups; the first is checked.
QGroupBox *NamedRadioGroup(QWidget *parent, const char *name, const QString &caption, const QStringList &items,
                           QButtonGroup *&group);

} // namespace pistora
