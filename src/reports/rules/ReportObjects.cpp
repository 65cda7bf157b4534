/*
 * Builds the objects of a fixed report layout as plain values handed back to the caller, with no
 * shared state. Each builder starts from PlacedObject, which sets the kind, name and place, and
 * adds its own settings on top. A bar is a memo recoloured afterwards, while lines and frames stay
 * just as placed.
 */
#include "reports/rules/ReportObjects.h"

namespace pistora {

ReportObjectType PlacedObject(ReportObjectKind kind, const QString &name, double left, double top, double width,
                              double height)
{
    // Whatever is not assigned here keeps the defaults of ReportObjectType, so a changed default
    // there reaches all the builders below.
    ReportObjectType o;
    o.Kind = kind;
    o.Name = name;
    o.Left = left;
    o.Top = top;
    o.Width = width;
    o.Height = height;
    return o;
}

ReportObjectType MemoObject(const QString &name, double left, double top, double width, double height,
                            const QString &text, int fontHeight, bool bold, ReportHAlign align)
{
    ReportObjectType m = PlacedObject(ReportObjectKind::Memo, name, left, top, width, height);
    m.Text = text;
    m.Font.Height = fontHeight;
    m.Font.Bold = bold;
    m.HAlign = align;
    m.VAlign = ReportVAlign::Center;
    return m;
}

ReportObjectType BarObject(const QString &name, double left, double top, double width, double height,
                           const QString &text)
{
    ReportObjectType m = MemoObject(name, left, top, width, height, text, 12, true);
    m.Fill = Qt::black;
    m.Font.Color = Qt::white;
    return m;
}

ReportObjectType LineObject(const QString &name, double left, double top, double width, double height)
{
    return PlacedObject(ReportObjectKind::Line, name, left, top, width, height);
}

ReportObjectType FrameObject(const QString &name, double left, double top, double width, double height)
{
    return PlacedObject(ReportObjectKind::Frame, name, left, top, width, height);
}

} // namespace pistora
