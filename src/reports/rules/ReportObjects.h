#pragma once

// The objects a fixed report layout is made of, each placed in report units inside its band.

#include "reports/rules/BandedReport.h"

#include <QString>

namespace pistora {

// An object of the kind at its place, with nothing else set.
ReportObjectType PlacedObject(ReportObjectKind kind, const QString &name, double left, double top, double width,
                              double height);
// A memo holding the text, centred top to bottom.
ReportObjectType MemoObject(const QString &name, double left, double top, double width, double height,
                            const QString &text = QString(), int fontHeight = 12, bool bold = false,
                            ReportHAlign align = ReportHAlign::Left);
// A bar: a memo of bold 12-high white text on black.
ReportObjectType BarObject(const QString &name, double left, double top, double width, double height,
                           const QString &text);
// A line from (left, top) by (width, height); a frame's outline.
ReportObjectType LineObject(const QString &name, double left, double top, double width, double height = 0);
ReportObjectType FrameObject(const QString &name, double left, double top, double width, double height);

} // namespace pistora
