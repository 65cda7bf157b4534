/*
 * Leads a small window through the stages of making a report by showing and marking labels. Each
 * showing resets the marks; the caller then reports progress with ShowGenerated and, for an
 * upload, ShowUploading and ShowUploaded. These all end in paintNow, because the caller is busy in
 * between and the event loop gets no turn to paint.
 */
#include "reports/windows/GraphicsReportProgressForm.h"

#include "core/base/ErrorTrace.h"

#include <QGridLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace pistora {

namespace {

constexpr const char *Module = "PrintGraphicsNew";

// Makes the label without text, as mark() supplies the sign later. The fixed width gives tick and
// cross the same room.
QLabel *tick(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFixedWidth(24);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 4);
    label->setFont(font);
    return label;
}

// Sets sign and colour together, so a label marked earlier with the other outcome is fully
// replaced. The show() is needed because FormShow hides the ticks.
void mark(QLabel *label, bool done)
{
    label->setText(done ? QStringLiteral("\u2713") : QStringLiteral("\u2717"));
    label->setStyleSheet(done ? QStringLiteral("color: #1a7f1a;") : QStringLiteral("color: #c00000;"));
    label->show();
}

} // namespace

TGraphicsReportProgressForm::TGraphicsReportProgressForm(QWidget *parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("GraphicsReportProgressForm"));
    setWindowTitle(QStringLiteral("Report Progress"));
    setFixedSize(310, 161);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    ProgressLabel = new QLabel(QStringLiteral("Progress:"), Panel1);
    QFont bold = ProgressLabel->font();
    bold.setBold(true);
    ProgressLabel->setFont(bold);
    GeneratingLabel = new QLabel(QStringLiteral("Generating Report"), Panel1);
    GeneratedTick = tick(Panel1, QStringLiteral("GeneratedTick"));
    UploadingLabel = new QLabel(QStringLiteral("Uploading to Zentrova"), Panel1);
    UploadingLabel->setObjectName(QStringLiteral("UploadingLabel"));
    UploadedTick = tick(Panel1, QStringLiteral("UploadedTick"));
    PleaseWaitLabel = new QLabel(QStringLiteral("Please wait . . . "), Panel1);

    auto *grid = new QGridLayout(Panel1);
    grid->addWidget(ProgressLabel, 0, 0, 1, 2);
    grid->addWidget(GeneratedTick, 1, 0);
    grid->addWidget(GeneratingLabel, 1, 1);
    grid->addWidget(UploadedTick, 2, 0);
    grid->addWidget(UploadingLabel, 2, 1);
    grid->addWidget(PleaseWaitLabel, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
}

void TGraphicsReportProgressForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when the window is
    // restored after being minimised. Resetting then would wipe out ticks already given.
    if (!event->spontaneous())
        FormShow();
}

void TGraphicsReportProgressForm::FormShow()
{
    GuardedVoid(Module, 901, [&] {
        // Clears what an earlier report left, so the same window can be shown again for the next
        // one.
        GeneratedTick->hide();
        UploadedTick->hide();
        UploadingLabel->hide();
        Panel1->show();
        paintNow();
    });
}

void TGraphicsReportProgressForm::ShowGenerated()
{
    GuardedVoid(Module, 902, [&] {
        mark(GeneratedTick, true);
        paintNow();
    });
}

void TGraphicsReportProgressForm::ShowUploading()
{
    GuardedVoid(Module, 903, [&] {
        // The tick beside this line stays hidden until ShowUploaded knows the outcome.
        UploadingLabel->show();
        paintNow();
    });
}

void TGraphicsReportProgressForm::ShowUploaded(bool uploaded)
{
    GuardedVoid(Module, 904, [&] {
        mark(UploadedTick, uploaded);
        paintNow();
    });
}

// Uses repaint() because update() would only queue the painting until the event loop runs again. A
// hidden window is left alone, so the stages may be reported without showing it.
void TGraphicsReportProgressForm::paintNow()
{
    // Only painting: no input, timer or queued call runs in the middle of making the report.
    if (isVisible())
        repaint();
}

} // namespace pistora
