/*
 * Shows already rendered page images one at a time in a dialog, scaled to the current zoom inside
 * a scroll area. Pages has to be filled before the window is shown, since nothing here loads it,
 * and each showing starts again at page 1 and zoom 1.0. The page and zoom handlers only change
 * CurrentPageNum or Zoom and then call ShowPage, which redraws the page and enables or disables
 * the buttons for the new state. Those button states are the range check, as the handlers test no
 * limits themselves.
 */
#include "reports/windows/PrintGraphicsPreviewForm.h"

#include "core/base/ErrorTrace.h"
#include "widgets/WindowRoom.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

namespace pistora {

namespace {

constexpr const char *Module = "PrintGraphicsPreview";

} // namespace

TPrintGraphicsPreviewForm::TPrintGraphicsPreviewForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PrintGraphicsPreviewForm"));
    setWindowTitle(QStringLiteral("Report Preview"));

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    HintLabel = new QLabel(QStringLiteral("Enlarge the screen and/or zoom in as needed."), Panel1);
    ZoomInButton = new QPushButton(QStringLiteral("Zoom In"), Panel1);
    ZoomInButton->setObjectName(QStringLiteral("ZoomInButton"));
    ZoomOutButton = new QPushButton(QStringLiteral("Zoom Out"), Panel1);
    ZoomOutButton->setObjectName(QStringLiteral("ZoomOutButton"));
    FinishedButton = new QPushButton(QStringLiteral("Finished"), Panel1);
    FinishedButton->setObjectName(QStringLiteral("FinishedButton"));
    auto *top = new QHBoxLayout(Panel1);
    top->addWidget(HintLabel, 1);
    top->addWidget(ZoomInButton);
    top->addWidget(ZoomOutButton);
    top->addWidget(FinishedButton);

    // The bar places its buttons itself, about its middle (FormResize).
    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedHeight(34);
    PageLabel = new QLabel(Panel3);
    PageLabel->setObjectName(QStringLiteral("PageLabel"));
    PageLabel->setAlignment(Qt::AlignCenter);
    PreviousButton = new QPushButton(QStringLiteral("Previous"), Panel3);
    PreviousButton->setObjectName(QStringLiteral("PreviousButton"));
    PreviousButton->setFixedWidth(73);
    NextButton = new QPushButton(QStringLiteral("Next"), Panel3);
    NextButton->setObjectName(QStringLiteral("NextButton"));
    NextButton->setFixedWidth(73);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Created without a parent because setWidget hands it to the scroll area, which then owns and
    // deletes it.
    Image1 = new QLabel;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    ScrollBox1->setWidget(Image1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(Panel3);
    layout->addWidget(ScrollBox1, 1);
    FitWindowToRoom(this, QSize(640, 720));

    connect(ZoomInButton, &QPushButton::clicked, this, &TPrintGraphicsPreviewForm::ZoomInButtonClick);
    connect(ZoomOutButton, &QPushButton::clicked, this, &TPrintGraphicsPreviewForm::ZoomOutButtonClick);
    connect(NextButton, &QPushButton::clicked, this, &TPrintGraphicsPreviewForm::NextButtonClick);
    connect(PreviousButton, &QPushButton::clicked, this, &TPrintGraphicsPreviewForm::PreviousButtonClick);
    connect(FinishedButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TPrintGraphicsPreviewForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Skipping them keeps the page and zoom the user had.
    if (!event->spontaneous())
        FormShow();
}

void TPrintGraphicsPreviewForm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TPrintGraphicsPreviewForm::FormShow()
{
    GuardedVoid(Module, 101, [&] {
        Zoom = 65536;
        CurrentPageNum = 1;
        ShowPage();
    });
}

void TPrintGraphicsPreviewForm::NextButtonClick()
{
    GuardedVoid(Module, 102, [&] {
        ++CurrentPageNum;
        ShowPage();
    });
}

void TPrintGraphicsPreviewForm::PreviousButtonClick()
{
    GuardedVoid(Module, 103, [&] {
        --CurrentPageNum;
        ShowPage();
    });
}

void TPrintGraphicsPreviewForm::ZoomInButtonClick()
{
    GuardedVoid(Module, 104, [&] {
        // Eight steps lead from 65536 through 81920, 102400, 128000 and so on to exactly 390625,
        // which is MaxZoom, with no remainder lost on the way.
        Zoom = int(qint64(Zoom) * 125 / 100);
        ShowPage();
    });
}

void TPrintGraphicsPreviewForm::ZoomOutButtonClick()
{
    GuardedVoid(Module, 105, [&] {
        // Exactly undoes one step in: 81920 * 100 / 125 is 65536 again, so the last step out lands
        // on the limit that ShowPage compares with.
        Zoom = int(qint64(Zoom) * 100 / 125);
        ShowPage();
    });
}

void TPrintGraphicsPreviewForm::FormResize()
{
    GuardedVoid(Module, 106, [&] {
        // With a bar 640 wide, half is 320: Previous covers 184 to 257, Next starts at 383, and
        // the page label gets the 126 pixels between them. The label's width is derived from the
        // same offsets, so 136 and 63 must be changed in all places together.
        const int half = Panel3->width() / 2;
        const int top = (Panel3->height() - PreviousButton->sizeHint().height()) / 2;
        PreviousButton->move(half - 136, top);
        NextButton->move(half + 63, top);
        PageLabel->setGeometry(half - 136 + PreviousButton->width(), 0,
                               136 + 63 - PreviousButton->width(), Panel3->height());
    });
}

void TPrintGraphicsPreviewForm::ShowPage()
{
    GuardedVoid(Module, 107, [&] {
        // Dividing by 65536 removes the fixed-point scale and rounds down, so a zoom of 81920
        // gives a page of 512 x 667.
        const int width = int(qint64(PageWidth) * Zoom / 65536);
        const int height = int(qint64(PageHeight) * Zoom / 65536);
        Image1->setFixedSize(width, height);
        // An empty list, a page number out of range or a null image leaves a blank area of the
        // same size instead of an old page.
        if (CurrentPageNum >= 1 && CurrentPageNum <= Pages.size() && !Pages[CurrentPageNum - 1].isNull())
            Image1->setPixmap(QPixmap::fromImage(
                Pages[CurrentPageNum - 1].scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        else
            Image1->clear();
        ZoomOutButton->setEnabled(Zoom > 65536);
        ZoomInButton->setEnabled(Zoom < MaxZoom);
        PageLabel->setText(QStringLiteral("Page ") + QString::number(CurrentPageNum) + QStringLiteral(" of ") +
                           QString::number(Pages.size()));
        PreviousButton->setEnabled(CurrentPageNum > 1);
        // With no pages the label reads "Page 1 of 0" and both page buttons are disabled.
        NextButton->setEnabled(CurrentPageNum < Pages.size());
    });
}

} // namespace pistora
