/*
 * Lets the user place graphics around the body of a report, on miniatures of the first page and of
 * all other pages. Mouse events on a miniature go to MouseMoveAt, which records the page and area
 * under the pointer; the edit menu's actions turn that area into an entry of Pictures and change
 * it. The other menu works on whole pages. After a change the affected page is drawn again from
 * Pictures, so the stored pictures, not the images on screen, are what counts. Pictures must point
 * to a picture set before the window is shown. Pages are numbered 1 and 2 throughout, while the
 * tabs count from 0.
 */
#include "reports/windows/ReportGraphicsEditorForm.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"
#include "core/base/Prompts.h"
#include "core/files/DataFolder.h"
#include "core/model/ReportPictures.h"
#include "core/results/RaceCodes.h"
#include "reports/windows/ReportGraphicsEditorResize.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "ReportHeaders";

// The object name is optional; without one the label keeps an empty name.
QLabel *WrappedLabel(QWidget *parent, const QString &text, const char *name = nullptr)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    return label;
}

QPushButton *Button(QWidget *parent, const QString &caption, const char *name)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// Points the printer at the system's default printer. When there is none, the user is told here,
// so a caller that gets false can stop without a message of its own.
bool DefaultPrinter(QPrinter &printer)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        ThePrompts().warning(QStringLiteral("There is no default printer to print on."));
        return false;
    }
    printer.setPrinterName(info.printerName());
    return true;
}

} // namespace

PageImageView::PageImageView(QWidget *parent)
    : QWidget(parent)
{
    // Without tracking, Qt sends move events only while a button is held, and the area label could
    // not follow a hovering pointer.
    setMouseTracking(true);
}

void PageImageView::SetImage(const QImage &image)
{
    image_ = image;
    // The widget is exactly as large as the image, and paintEvent draws it unscaled at 0, 0. A
    // mouse position is therefore also an image pixel, which MouseMoveAt relies on, and the scroll
    // area knows how far to scroll.
    setFixedSize(image_.size());
    // A new image of the same size causes no resize, so the repaint has to be requested.
    update();
}

void PageImageView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

void PageImageView::mouseMoveEvent(QMouseEvent *event)
{
    if (MouseMoved)
        MouseMoved(event->position().toPoint());
}

void PageImageView::mousePressEvent(QMouseEvent *event)
{
    // Only the left button counts, and a callback that is not set is skipped, here as in the move
    // and leave handlers.
    if (event->button() == Qt::LeftButton && Clicked)
        Clicked(event->position().toPoint());
}

void PageImageView::leaveEvent(QEvent *)
{
    if (MouseLeft)
        MouseLeft();
}

TReportHeadersForm::TReportHeadersForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ReportHeadersForm"));
    setWindowTitle(QStringLiteral("Define Header and Footer Graphics"));
    setMinimumSize(721, 624);
    setSizeGripEnabled(true);
    // The printer is chosen through a replaceable function; PrintClick prints nothing when it is
    // empty or returns false.
    PreparePrinter = &DefaultPrinter;

    auto *outer = new QHBoxLayout(this);
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("LeftPanel"));
    panel->setFixedWidth(230);
    auto *left = new QVBoxLayout(panel);
    left->addWidget(WrappedLabel(panel, QStringLiteral("Many reports have an option to be printed in a graphics format "
                                                       "in addition to a text format. ")));
    left->addWidget(WrappedLabel(panel, QStringLiteral("Graphics reports may have logos and other graphics above and "
                                                       "below the body of the report. This allows you to define those "
                                                       "graphics. Please see instructions below for a full explanation:")));
    left->addWidget(WrappedLabel(panel, QStringLiteral("Click on a graphic position to get options for that location.")));
    left->addWidget(WrappedLabel(panel, QStringLiteral("Enlarge the screen and/or zoom in as needed.")));
    left->addWidget(WrappedLabel(panel, QStringLiteral("Note: No reports have been completed using graphics yet. ")));
    left->addWidget(WrappedLabel(panel, QStringLiteral("But, this page has been made available so you can get an idea "
                                                       "of what is to come (ASAP!)")));
    adLabel = WrappedLabel(panel, QString(), "AdLabel");
    QFont bold = adLabel->font();
    bold.setBold(true);
    adLabel->setFont(bold);
    left->addWidget(adLabel);
    missingGraphicsLabel = WrappedLabel(panel, QString(), "MissingGraphicsLabel");
    missingGraphicsLabel->setStyleSheet(QStringLiteral("color: #b00000"));
    left->addWidget(missingGraphicsLabel);
    left->addStretch();
    otherOptionsButton = Button(panel, QStringLiteral("Other Options"), "OtherOptionsButton");
    furtherDetailsButton = Button(panel, QStringLiteral("Further details"), "FurtherDetailsButton");
    zoomInButton = Button(panel, QStringLiteral("Zoom In"), "ZoomInButton");
    zoomOutButton = Button(panel, QStringLiteral("Zoom Out"), "ZoomOutButton");
    finishedButton = Button(panel, QStringLiteral("Finished"), "FinishedButton");
    for (QPushButton *b : {otherOptionsButton, furtherDetailsButton, zoomInButton, zoomOutButton, finishedButton})
        left->addWidget(b);
    outer->addWidget(panel);

    pageControl = new QTabWidget(this);
    pageControl->setObjectName(QStringLiteral("PageControl1"));
    for (int page = 1; page <= 2; ++page) {
        auto *scroll = new QScrollArea(pageControl);
        scroll->setObjectName(QStringLiteral("ScrollBox%1").arg(page));
        scroll->setAlignment(Qt::AlignCenter);
        pageViews[page] = new PageImageView(scroll);
        pageViews[page]->setObjectName(QStringLiteral("Image%1").arg(page));
        scroll->setWidget(pageViews[page]);
        pageControl->addTab(scroll, page == 1 ? QStringLiteral("First page") : QStringLiteral("All other pages"));
        // The page number is captured by value, because these callbacks run long after the loop
        // variable is gone.
        pageViews[page]->MouseMoved = [this, page](QPoint at) { MouseMoveAt(page, at); };
        pageViews[page]->Clicked = [this, page](QPoint at) { ClickAt(page, at); };
        pageViews[page]->MouseLeft = [this] {
            AdVertical = 0;
            AdHorizontal = 0;
            adLabel->clear();
        };
    }
    outer->addWidget(pageControl, 1);

    editPopup = new QMenu(this);
    editPopup->setObjectName(QStringLiteral("EditPopup"));
    addGraphicAction = editPopup->addAction(QStringLiteral("Add Graphic"), this, &TReportHeadersForm::AddGraphicClick);
    resizeGraphicAction =
        editPopup->addAction(QStringLiteral("Resize / Move Graphic"), this, &TReportHeadersForm::ResizeGraphicClick);
    deleteGraphicAction =
        editPopup->addAction(QStringLiteral("Delete Graphic"), this, &TReportHeadersForm::DeleteGraphicClick);

    otherOptionsPopup = new QMenu(this);
    otherOptionsPopup->setObjectName(QStringLiteral("OtherOptionsPopup"));
    otherOptionsPopup->addAction(QStringLiteral("Print"), this, &TReportHeadersForm::PrintClick);
    otherOptionsPopup->addAction(QStringLiteral("Copy all graphics on this page to the other page"), this,
                                 &TReportHeadersForm::CopyToOtherPageClick);
    otherOptionsPopup->addAction(QStringLiteral("Set back to original default graphics"), this,
                                 &TReportHeadersForm::SetToDefaultClick);
    otherOptionsPopup->addAction(QStringLiteral("Use current graphics when a new race is created"), this,
                                 &TReportHeadersForm::UseForNewRacesClick);
    otherOptionsPopup->addAction(QStringLiteral("Copy graphics from another race"), this,
                                 &TReportHeadersForm::CopyFromAnotherRaceClick);
    otherOptionsPopup->addAction(QStringLiteral("Delete all"), this, &TReportHeadersForm::DeleteAllClick);

    // Kept for the life of this window and reused for each resize. It does not draw on the
    // miniature itself but hands over finished pages through ShowPage.
    resizeForm = new TPositionGraphicForm(this);
    resizeForm->ShowPage = [this](const QImage &page) {
        // Everything that reads PageImage, such as the hit test in MouseMoveAt, has to see the
        // same image as the view, so both are replaced together.
        PageImage[resizeForm->PageNum] = page;
        pageViews[resizeForm->PageNum]->SetImage(page);
        RectTo = resizeForm->RectTo;
    };
    // Drawing the page again from Pictures replaces the last image the resize window supplied.
    resizeForm->Closed = [this] { RedrawPage(resizeForm->PageNum); };

    connect(otherOptionsButton, &QPushButton::clicked, this, [this] {
        otherOptionsPopup->popup(otherOptionsButton->mapToGlobal(QPoint(0, otherOptionsButton->height())));
    });
    connect(furtherDetailsButton, &QPushButton::clicked, this, &TReportHeadersForm::FurtherDetailsClick);
    connect(zoomInButton, &QPushButton::clicked, this, &TReportHeadersForm::ZoomInClick);
    connect(zoomOutButton, &QPushButton::clicked, this, &TReportHeadersForm::ZoomOutClick);
    connect(finishedButton, &QPushButton::clicked, this, &QDialog::accept);
    // Needs both zoom buttons to exist, so it comes after they are created.
    ShowZoomButtons();
}

void TReportHeadersForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show made by the program resets the tab and redraws; restoring a minimized window
    // leaves the view as it was.
    if (!event->spontaneous())
        FormShow();
}

void TReportHeadersForm::FormShow()
{
    GuardedVoid(Module, 301, [&] {
        EnsureReportGraphicsFolder();
        pageControl->setCurrentIndex(0);
        RedrawBothPages();
        adLabel->clear();
    });
}

int TReportHeadersForm::CurrentPage() const
{
    // Any index other than 1, even the -1 of a tab widget without a tab, counts as the first page.
    return pageControl->currentIndex() == 1 ? 2 : 1;
}

void TReportHeadersForm::ShowPageTab(int page)
{
    pageControl->setCurrentIndex(page == 2 ? 1 : 0);
}

void TReportHeadersForm::ShowMissing()
{
    // Joins the lists of both pages, so redrawing one page does not drop what is missing on the
    // other.
    missingGraphicsLabel->setText(DisplayText(MissingGraphicsText(missing_[1] + missing_[2])));
}

// Builds a new miniature of one page at the current zoom and replaces the stored image, the view
// and that page's list of missing graphics. Calls with a page other than 1 or 2 do nothing.
void TReportHeadersForm::RedrawPage(int page)
{
    GuardedVoid(Module, 302, [&] {
        if (page != 1 && page != 2)
            return;
        QImage image(MiniatureSize(ImageZoom), QImage::Format_RGB32);
        // The qualifier is needed: inside the class the plain name finds this method, which hides
        // the free drawing function.
        const PageDrawing drawing = pistora::RedrawPage(image, *Pictures, page, IsCanadianRace());
        missing_[page] = drawing.Missing;
        // One member serves both pages, so each drawing overwrites it; after RedrawBothPages it
        // comes from page 2.
        RectTo = drawing.RectTo;
        PageImage[page] = image;
        pageViews[page]->SetImage(image);
        ShowMissing();
        // A picture being resized stays shown on the page as it is now drawn.
        if (resizeForm->isVisible() && !resizeForm->TempImage.isNull() && resizeForm->PageNum == page)
            resizeForm->Start(page, resizeForm->AdNum, image.size());
    });
}

void TReportHeadersForm::RedrawBothPages()
{
    RedrawPage(1);
    RedrawPage(2);
}

void TReportHeadersForm::MouseMoveAt(int page, QPoint at)
{
    GuardedVoid(Module, 303, [&] {
        const QImage &image = PageImage[page == 2 ? 2 : 1];
        // The geometry is taken from the size of the image shown, so the areas grow and shrink
        // with the zoom and need no separate scaling.
        const PageArea area = AreaAt(PageGeometryOf(image.width(), image.height()), at.x(), at.y());
        AdPage = page == 2 ? 2 : 1;
        AdVertical = area.Vertical;
        AdHorizontal = area.Horizontal;
        adLabel->setText(AreaLabel(area));
    });
}

// Combines the recorded row and column into one position number; the callers treat 0 as no graphic
// area.
int TReportHeadersForm::AdPosition() const
{
    PageArea area;
    area.Vertical = AdVertical;
    area.Horizontal = AdHorizontal;
    return area.Position();
}

int TReportHeadersForm::AdEntry() const
{
    const int position = AdPosition();
    // Position 0 is returned as entry 0 without a lookup. Otherwise the page takes part, since the
    // same position on page 1 and page 2 is looked up separately.
    return position == 0 ? 0 : PictureEntry(AdPage, position);
}

void TReportHeadersForm::PrepareEditMenu()
{
    GuardedVoid(Module, 304, [&] {
        const int position = AdPosition();
        // The position is tested first so that Pictures is not indexed when the pointer is on no
        // area. An empty ImageName marks an entry without a graphic; resizing and deleting are
        // then disabled, while adding stays available.
        const bool holds = position != 0 && !(*Pictures)[AdEntry()].ImageName.isEmpty();
        const QString prefix = PositionName(position) + QStringLiteral(" - ");
        addGraphicAction->setText(AddGraphicTitle(position, holds));
        resizeGraphicAction->setText(prefix + QStringLiteral("Resize / Move Graphic"));
        deleteGraphicAction->setText(prefix + QStringLiteral("Delete Graphic"));
        resizeGraphicAction->setEnabled(holds);
        deleteGraphicAction->setEnabled(holds);
    });
}

void TReportHeadersForm::ClickAt(int page, QPoint at)
{
    GuardedVoid(Module, 305, [&] {
        // Records the area from the click's own point, so the menu does not depend on an earlier
        // move event.
        MouseMoveAt(page, at);
        if (AdPosition() == 0)
            return;
        PrepareEditMenu();
        // popup returns at once, unlike exec. The chosen action runs later from the event loop and
        // reads the recorded page and area again.
        editPopup->popup(pageViews[AdPage]->mapToGlobal(at));
    });
}

void TReportHeadersForm::AddGraphicClick()
{
    GuardedVoid(Module, 306, [&] {
        const int entry = AdEntry();
        if (entry == 0)
            return;
        // Decides only the wording of the dialog title, matching the text PrepareEditMenu gives
        // the menu item.
        const bool replace = !(*Pictures)[entry].ImageName.isEmpty();
        EnsureReportGraphicsFolder();
        const QString chosen = ThePrompts().chooseOpenFile(AddGraphicTitle(AdPosition(), replace),
                                                           ReportGraphicsFolder(), AddGraphicFileFilter());
        // The chosen name is passed on even when the dialog returned none; the page is redrawn
        // only if AddGraphic reports a change.
        if (AddGraphic(*Pictures, entry, chosen))
            RedrawPage(AdPage);
    });
}

void TReportHeadersForm::ResizeGraphicClick()
{
    GuardedVoid(Module, 307, [&] {
        const int position = AdPosition();
        // Repeats the menu's condition, because this method can also be called without
        // PrepareEditMenu having disabled the action.
        if (position == 0 || (*Pictures)[AdEntry()].ImageName.isEmpty())
            return;
        // The picture set and the race's page kind are handed over before Start, which begins work
        // on this position at the size of the miniature now shown.
        resizeForm->Pictures = Pictures;
        resizeForm->Canadian = IsCanadianRace();
        resizeForm->move(x() + pageControl->x() + 100, y() + 200);
        resizeForm->Start(AdPage, position, PageImage[AdPage].size());
        // Shown without blocking, so this window can still zoom and redraw meanwhile; RedrawPage
        // allows for that by restarting the resize.
        resizeForm->show();
        resizeForm->raise();
    });
}

void TReportHeadersForm::DeleteGraphicClick()
{
    GuardedVoid(Module, 308, [&] {
        // The entry test comes first, so DeleteGraphic is not called for entry 0.
        if (AdEntry() != 0 && DeleteGraphic(*Pictures, AdEntry()))
            RedrawPage(AdPage);
    });
}

// Prints both layout pages straight from Pictures at printer resolution, so the zoom on screen has
// no effect on the paper.
void TReportHeadersForm::PrintClick()
{
    GuardedVoid(Module, 309, [&] {
        QPrinter printer(QPrinter::HighResolution);
        if (!PreparePrinter || !PreparePrinter(printer))
            return;
        // Set before painter.begin, which starts the print job, so that it holds from the first
        // page on.
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setDocName(QStringLiteral("  Header and Footer Test Print"));
        QPainter painter;
        if (!painter.begin(&printer)) {
            ThePrompts().error(QStringLiteral("Unable to print the test pages."));
            return;
        }
        // Read once so that both printed pages use the same layout.
        const bool canadian = IsCanadianRace();
        for (int page = 1; page <= 2; ++page) {
            // begin has already opened the first page; only the second needs a page break.
            if (page == 2)
                printer.newPage();
            const QRect target = painter.viewport();
            DrawLayoutPage(painter, target, *Pictures, page, canadian);
            // Sets the pen again so the caption is black whatever pen the page drawing left
            // behind.
            painter.setPen(Qt::black);
            // The caption starts 40 device pixels below the middle: in a viewport 6600 high its
            // top is at 3340.
            painter.drawText(target.adjusted(0, target.height() / 2 + 40, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                             page == 1 ? QStringLiteral("First page") : QStringLiteral("All other pages"));
        }
        painter.end();
    });
}

void TReportHeadersForm::CopyToOtherPageClick()
{
    GuardedVoid(Module, 310, [&] {
        const int page = CurrentPage();
        // 3 - page is the other page, 2 for 1 and 1 for 2. Only that page receives graphics, so
        // only it is redrawn.
        if (CopyPageToOtherPage(*Pictures, page))
            RedrawPage(3 - page);
    });
}

void TReportHeadersForm::SetToDefaultClick()
{
    GuardedVoid(Module, 311, [&] {
        SetGraphicsToDefault(*Pictures);
        RedrawBothPages();
    });
}

void TReportHeadersForm::UseForNewRacesClick()
{
    GuardedVoid(Module, 312, [&] { UseForNewRaces(*Pictures); });
}

void TReportHeadersForm::CopyFromAnotherRaceClick()
{
    GuardedVoid(Module, 313, [&] {
        // The dialog opens in the default data folder while no data folder has been set.
        const QString folder = DataFolder.isEmpty() ? DefaultDataFolder() : DataFolder;
        const QString chosen = ThePrompts().chooseOpenFile(CopyGraphicsTitle, folder, CopyGraphicsFileFilter());
        if (CopyGraphicsFromRaceFile(*Pictures, chosen))
            RedrawBothPages();
    });
}

void TReportHeadersForm::DeleteAllClick()
{
    GuardedVoid(Module, 314, [&] {
        // Works on the page whose tab is in front, not on AdPage, which follows the mouse; the
        // other page is not redrawn.
        const int page = CurrentPage();
        if (DeleteAllOnPage(*Pictures, page))
            RedrawPage(page);
    });
}

void TReportHeadersForm::FurtherDetailsClick()
{
    GuardedVoid(Module, 315, [&] { ThePrompts().information(FurtherDetailsText(MyDocumentsFolder)); });
}

void TReportHeadersForm::ShowZoomButtons()
{
    zoomInButton->setEnabled(CanZoomIn(ImageZoom));
    zoomOutButton->setEnabled(CanZoomOut(ImageZoom));
}

void TReportHeadersForm::ZoomInClick()
{
    GuardedVoid(Module, 316, [&] {
        // The buttons are disabled at the limits, but a direct call is stopped here as well.
        if (!CanZoomIn(ImageZoom))
            return;
        // The zoom has to change first, since both the button states and the size of the new
        // miniatures are read from ImageZoom.
        ImageZoom = ZoomIn(ImageZoom);
        ShowZoomButtons();
        RedrawBothPages();
    });
}

void TReportHeadersForm::ZoomOutClick()
{
    GuardedVoid(Module, 317, [&] {
        if (!CanZoomOut(ImageZoom))
            return;
        ImageZoom = ZoomOut(ImageZoom);
        ShowZoomButtons();
        RedrawBothPages();
    });
}

} // namespace pistora
