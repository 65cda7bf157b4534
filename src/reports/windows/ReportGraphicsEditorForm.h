#pragma once

#include "core/base/Array1.h"
#include "core/model/RaceData.h"
#include "reports/rules/ReportGraphicsEditor.h"

#include <QDialog>
#include <QImage>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QPushButton;
class QTabWidget;

namespace pistora {

class TPositionGraphicForm;

// A page miniature: shows its image and reports the mouse over it.
class PageImageView : public QWidget {
public:
    explicit PageImageView(QWidget *parent = nullptr);
    void SetImage(const QImage &image);
    const QImage &Image() const { return image_; }

    std::function<void(QPoint at)> MouseMoved;
    std::function<void(QPoint at)> Clicked;
    std::function<void()> MouseLeft;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QImage image_;
};

// "Define Header and Footer Graphics": places, sizes and copies the header and footer pictures of
// the race's graphic reports on miniatures of the first page and of all other pages.
class TReportHeadersForm : public QDialog {
    Q_OBJECT

public:
    explicit TReportHeadersForm(QWidget *parent = nullptr);

    // The pictures edited: the race's (both halves share them).
    ReportGraphicsType *Pictures = &Race.ReportGraphics;
    // Zoom of the miniatures, 65536 = 1.0.
    qint32 ImageZoom = ZoomOne;
    // The position under the mouse (1 top, 2 bottom, 0 none; 1..3) and the page it is on.
    int AdVertical = 0;
    int AdHorizontal = 0;
    int AdPage = 1;
    // Where the last picture was drawn.
    QRect RectTo;
    // The page miniatures, 1 first page, 2 all other pages.
    Array1<QImage, 2> PageImage;

    // Readies the printer for the test print: false when there is none to print on (the user is
    // told). By default the system's default printer.
    std::function<bool(QPrinter &printer)> PreparePrinter;

    void FormShow();
    void RedrawPage(int page);
    void RedrawBothPages();
    // The page shown (1 or 2).
    int CurrentPage() const;
    void ShowPageTab(int page);

    // The mouse over a page miniature, and a click there (opens the edit menu on a position).
    void MouseMoveAt(int page, QPoint at);
    void ClickAt(int page, QPoint at);
    // The edit menu's captions and enabling for the position under the mouse.
    void PrepareEditMenu();

    // The edit menu.
    void AddGraphicClick();
    void ResizeGraphicClick();
    void DeleteGraphicClick();
    // "Other Options".
    void PrintClick();
    void CopyToOtherPageClick();
    void SetToDefaultClick();
    void UseForNewRacesClick();
    void CopyFromAnotherRaceClick();
    void DeleteAllClick();
    // The buttons.
    void FurtherDetailsClick();
    void ZoomInClick();
    void ZoomOutClick();

    QLabel *adLabel = nullptr;               // AdLabel
    QLabel *missingGraphicsLabel = nullptr;  // MissingGraphicsLabel
    QPushButton *otherOptionsButton = nullptr;
    QPushButton *furtherDetailsButton = nullptr;
    QPushButton *zoomInButton = nullptr;
    QPushButton *zoomOutButton = nullptr;
    QPushButton *finishedButton = nullptr;
    QTabWidget *pageControl = nullptr;
    Array1<PageImageView *, 2> pageViews; // Image1, Image2
    QMenu *editPopup = nullptr;           // EditPopup
    QAction *addGraphicAction = nullptr;
    QAction *resizeGraphicAction = nullptr;
    QAction *deleteGraphicAction = nullptr;
    QMenu *otherOptionsPopup = nullptr;   // OtherOptionsPopup
    TPositionGraphicForm *resizeForm = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    int AdPosition() const;
    int AdEntry() const;
    void ShowZoomButtons();
    void ShowMissing();
    Array1<QStringList, 2> missing_;
};

} // namespace pistora
