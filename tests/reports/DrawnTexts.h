#pragma once

// Where the texts of a prepared graphic report are really drawn: a paint device whose engine
// records every text item the painter hands it (its letters, its left and right ends and its
// baseline in report units, its drawn font height), so a test can tell a text drawn past its cell,
// or cut by a clip, from one that fits. Nothing is clipped or rasterised: what is recorded is all
// that the painter would have put on the sheet.

#include "reports/rules/BandedReport.h"

#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QString>
#include <QTextItem>

#include <algorithm>
#include <cmath>
#include <limits>

namespace pistora::test {

struct DrawnTextType {
    QString Text;
    double Left = 0;
    double Right = 0;
    double Baseline = 0;
    double Height = 0; // the font's pixel size as drawn
};

class TextRecordingEngine : public QPaintEngine {
public:
    TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawRects(const QRectF *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        const QTransform t = painter()->combinedTransform();
        const QPointF a = t.map(p);
        const QPointF b = t.map(p + QPointF(item.width(), 0));
        const double scale = std::sqrt(std::abs(t.determinant()));
        texts.append({item.text(), std::min(a.x(), b.x()), std::max(a.x(), b.x()), a.y(), item.font().pixelSize() * scale});
    }
    QList<DrawnTextType> texts;
};

class TextRecordingDevice : public QPaintDevice {
public:
    TextRecordingDevice(int width, int height) : width_(width), height_(height) {}
    QPaintEngine *paintEngine() const override { return &engine; }
    mutable TextRecordingEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return width_;
        case PdmHeight: return height_;
        case PdmWidthMM: return int(width_ * 25.4 / ReportUnitsPerInch);
        case PdmHeightMM: return int(height_ * 25.4 / ReportUnitsPerInch);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return int(ReportUnitsPerInch);
        case PdmDepth: return 32;
        case PdmNumColors: return std::numeric_limits<int>::max();
        case PdmDevicePixelRatio: return 1;
        default: return QPaintDevice::metric(metric);
        }
    }

private:
    int width_;
    int height_;
};

// The text items that drawing one object of a prepared page gives, in report units from the top
// left of the printable area, drawn at the scale of the PDF.
inline QList<DrawnTextType> DrawnTextsOf(const PreparedReportType &report, const PlacedObjectType &object)
{
    PreparedReportType alone;
    alone.Page = report.Page;
    alone.Pages = {PreparedPageType{{object}}};
    TextRecordingDevice device(int(std::ceil(report.Page.ContentWidth())), int(std::ceil(report.Page.ContentHeight())));
    QPainter painter(&device);
    PaintPreparedPage(painter, alone, 1, 1.0);
    painter.end();
    return device.engine.texts;
}

} // namespace pistora::test
