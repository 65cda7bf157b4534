/*
 * Moves and resizes one picture of a report page while a live miniature shows the result. Start
 * draws the page without that picture into TempImage once; after that each button click goes
 * through Step, which changes the picture's entry in Pictures, and DrawPicture, which puts the
 * picture on a copy of TempImage and hands the copy to ShowPage. Pictures, Canadian and ShowPage
 * have to be set before Start, because the first drawing already uses them. Closing the window
 * drops TempImage and runs Closed.
 */
#include "reports/windows/ReportGraphicsEditorResize.h"

#include "core/base/ErrorTrace.h"
#include "widgets/DialogButtons.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "ReportHeaders";

// Auto-repeat makes a held arrow emit clicked again and again, so holding it down runs one full
// Step and redraw per repeat.
QToolButton *Arrow(QWidget *parent, Qt::ArrowType arrow, const char *name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    return button;
}

} // namespace

TPositionGraphicForm::TPositionGraphicForm(QWidget *editor)
    : QWidget(editor, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("PositionGraphicForm"));
    setWindowTitle(QStringLiteral("Resize / Move Graphic"));
    CloseOnEscape(this);
    auto *outer = new QVBoxLayout(this);
    positionLabel = new QLabel(this);
    positionLabel->setObjectName(QStringLiteral("PositionLabel"));
    sizeLabel = new QLabel(this);
    sizeLabel->setObjectName(QStringLiteral("SizeLabel"));
    outer->addWidget(positionLabel);
    outer->addWidget(sizeLabel);

    auto *arrows = new QGridLayout;
    upButton = Arrow(this, Qt::UpArrow, "UpButton");
    downButton = Arrow(this, Qt::DownArrow, "DownButton");
    leftButton = Arrow(this, Qt::LeftArrow, "LeftButton");
    rightButton = Arrow(this, Qt::RightArrow, "RightButton");
    arrows->addWidget(upButton, 0, 1);
    arrows->addWidget(leftButton, 1, 0);
    arrows->addWidget(rightButton, 1, 2);
    arrows->addWidget(downButton, 2, 1);
    outer->addLayout(arrows);
    biggerButton = new QPushButton(QStringLiteral("Bigger"), this);
    biggerButton->setObjectName(QStringLiteral("BiggerButton"));
    biggerButton->setAutoRepeat(true);
    smallerButton = new QPushButton(QStringLiteral("Smaller"), this);
    smallerButton->setObjectName(QStringLiteral("SmallerButton"));
    smallerButton->setAutoRepeat(true);
    outer->addWidget(biggerButton);
    outer->addWidget(smallerButton);
    finishedButton = new QPushButton(QStringLiteral("Finished"), this);
    finishedButton->setObjectName(QStringLiteral("FinishedButton"));
    outer->addWidget(finishedButton);

    connect(upButton, &QToolButton::clicked, this, [this] { Step(ResizeStep::Up); });
    connect(downButton, &QToolButton::clicked, this, [this] { Step(ResizeStep::Down); });
    connect(leftButton, &QToolButton::clicked, this, [this] { Step(ResizeStep::Left); });
    connect(rightButton, &QToolButton::clicked, this, [this] { Step(ResizeStep::Right); });
    connect(biggerButton, &QPushButton::clicked, this, [this] { Step(ResizeStep::Bigger); });
    connect(smallerButton, &QPushButton::clicked, this, [this] { Step(ResizeStep::Smaller); });
    connect(finishedButton, &QPushButton::clicked, this, &QWidget::close);
}

// PageNum and AdNum are stored first because DrawPicture and later Steps read them from the
// members. Without Pictures they are still recorded, but nothing is drawn.
void TPositionGraphicForm::Start(int page, int position, QSize pageSize)
{
    GuardedVoid(Module, 401, [&] {
        PageNum = page;
        AdNum = position;
        if (!Pictures)
            return;
        TempImage = QImage(pageSize, QImage::Format_RGB32);
        RedrawPage(TempImage, *Pictures, PageNum, Canadian, AdNum);
        positionLabel->setText(QStringLiteral("Position : ") + PositionName(AdNum));
        DrawPicture();
    });
}

// Does nothing before Start or after closing, when TempImage is null.
void TPositionGraphicForm::DrawPicture()
{
    if (!Pictures || TempImage.isNull())
        return;
    // Drawing on a copy keeps TempImage free of the picture. Drawn straight onto TempImage, every
    // earlier position and size would stay visible behind the new one.
    QImage page = TempImage.copy();
    PageDrawing drawing;
    DrawPagePicture(page, *Pictures, PageNum, AdNum, Canadian, drawing);
    RectTo = drawing.RectTo;
    const ReportImageType &picture = (*Pictures)[PictureEntry(PageNum, AdNum)];
    // The limits depend on where the picture has just landed, so this has to follow
    // DrawPagePicture, which supplies RectTo.
    buttons_ = ResizeButtonsFor(PageGeometryOf(page.width(), page.height()), AdNum, RectTo, picture.Size);
    sizeLabel->setText(QStringLiteral("Size : ") + QString::number(picture.Size) + QStringLiteral("%"));
    biggerButton->setEnabled(buttons_.Bigger);
    smallerButton->setEnabled(buttons_.Smaller);
    leftButton->setEnabled(buttons_.Left);
    rightButton->setEnabled(buttons_.Right);
    upButton->setEnabled(buttons_.Up);
    downButton->setEnabled(buttons_.Down);
    if (ShowPage)
        ShowPage(page);
}

// The change goes into the entry in Pictures at once, so closing the window has nothing left to
// save and takes nothing back.
void TPositionGraphicForm::Step(ResizeStep step)
{
    GuardedVoid(Module, 402, [&] {
        if (!Pictures)
            return;
        ApplyResizeStep((*Pictures)[PictureEntry(PageNum, AdNum)], step);
        DrawPicture();
    });
}

// The Finished button arrives here too, through QWidget::close. TempImage is emptied before Closed
// runs, so the callback already finds the window in its closed state.
void TPositionGraphicForm::closeEvent(QCloseEvent *event)
{
    GuardedVoid(Module, 403, [&] {
        TempImage = QImage();
        if (Closed)
            Closed();
    });
    QWidget::closeEvent(event);
}

} // namespace pistora
