/*
 * Builds two small help dialogs, each a wrapped paragraph, one link and an OK button stacked in a
 * vertical layout. The links carry no address of their own: a click raises linkActivated, which
 * runs the dialog's Label2Click, and that joins a site from the service settings with a fixed page
 * path and opens the result. The dialogs keep no state and hand nothing back to their caller.
 */
#include "frame/dialogs/HelpForms.h"

#include "widgets/Application.h"
#include "core/base/ErrorTrace.h"
#include "core/records/ServiceSettings.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace pistora {

namespace {

QLabel *linkLabel(const QString &text, QWidget *parent)
{
    // The "#" target is only there to make the text clickable; QLabel emits linkActivated because
    // openExternalLinks is off by default. Escaping keeps a character such as "<" in the text from
    // being read as markup.
    auto *label = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()), parent);
    label->setObjectName(QStringLiteral("Label2"));
    return label;
}

// Appends to the end of the layout, so call it last to keep OK at the bottom. The dialog owns the
// button box.
void addOk(QDialog *dialog, QVBoxLayout *layout)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    layout->addWidget(buttons);
}

} // namespace

TLogoHelpForm::TLogoHelpForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("LogoHelpForm"));
    setWindowTitle(QStringLiteral("Zentrova Logos"));
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(QStringLiteral("Logos shown with your results on Zentrova are uploaded and chosen on the "
                                           "Zentrova web site."),
                            this);
    // Without wrapping, the paragraph would stay on one line and stretch the dialog to its width.
    text->setWordWrap(true);
    layout->addWidget(text);
    QLabel *link = linkLabel(QStringLiteral("Upload/View Logos on Zentrova"), this);
    connect(link, &QLabel::linkActivated, this, [this] { Label2Click(); });
    layout->addWidget(link);
    addOk(this, layout);
}

void TLogoHelpForm::Label2Click()
{
    GuardedVoid("LogoHelp", 101, [] {
        const QString url = PageUrl(ServiceSettings().ZentrovaSite, QStringLiteral("logoupload.php"));
        OpenLink(url);
    });
}

TParaPointsListInfoForm::TParaPointsListInfoForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ParaPointsListInfoForm"));
    setWindowTitle(QStringLiteral("Para FIS Points List Information"));
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(
        QStringLiteral("Download the FIS para alpine points list as \"Horizontal\" and \"XML\" from this page, put it "
                       "into the data folder's \"Points Lists\" > \"Para\" folder, then reopen the program and pick "
                       "the list from the \"FIS Para\" drop-down."),
        this);
    text->setWordWrap(true);
    layout->addWidget(text);
    QLabel *link = linkLabel(QStringLiteral("this page."), this);
    connect(link, &QLabel::linkActivated, this, [this] { Label2Click(); });
    layout->addWidget(link);
    addOk(this, layout);
}

void TParaPointsListInfoForm::Label2Click()
{
    GuardedVoid("ParaPointsListInfo", 101, [] {
        // Put together at click time, so building the dialog does not need the site setting.
        const QString url = PageUrl(ServiceSettings().FISSite,
                                    QStringLiteral("/en/para-snowsports/para-alpine/fis-points-and-rankings"));
        OpenLink(url);
    });
}

} // namespace pistora
