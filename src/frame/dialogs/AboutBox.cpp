/*
 * Stacks labels with the season, version data and local IP address in one column, followed by two
 * links and an OK button. The same dialog serves as splash window, where SetSplash swaps the OK
 * button for the loading text. The links read their target from the service settings when clicked.
 * Separately from the window, a static method puts version, header and memory lines into the
 * diagnostics.
 */
#include "frame/dialogs/AboutBox.h"

#include "widgets/Application.h"
#include "core/base/ErrorTrace.h"
#include "core/records/ServiceSettings.h"
#include "core/base/VersionInfo.h"
#include "core/files/SeasonHousekeeping.h"
#include "online/net/Diagnostics.h"
#include "online/net/LocalAddress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pistora {

namespace {

// The "#" target is a placeholder: a QLabel does not open links itself by default but emits
// linkActivated, which calls onClick. The parent is also the context of the connection, so the
// callback cannot run after the dialog is gone.
QLabel *link(const QString &text, QWidget *parent, std::function<void()> onClick)
{
    auto *label = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()), parent);
    QObject::connect(label, &QLabel::linkActivated, parent, [onClick] { onClick(); });
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About: Pistora Scoring Software"));
    auto *layout = new QVBoxLayout(this);
    GuardedVoid("About", 201, [&] {
        layout->addWidget(new QLabel(QStringLiteral("Pistora Scoring Software:"), this));
        layout->addWidget(new QLabel(QStringLiteral("Alpine, Masters, Snowboard, Freeski, Cross Country"), this));
        // The season races are scored in follows the clock; the build's own season stays below.
        SeasonLabel = new QLabel(QStringLiteral("Season ") + CurrentSeasonLabel(), this);
        SeasonLabel->setObjectName(QStringLiteral("SeasonLabel"));
        layout->addWidget(SeasonLabel);
        Version = new QLabel(QStringLiteral("Version ") + VersionNumber, this);
        RevisionLabel = new QLabel(QStringLiteral("Revision ") + RevisionNumber, this);
        SubRevLabel = new QLabel(QStringLiteral("Sub Rev ") + SubRevision, this);
        // The namespace must be spelled out here, because inside the class plain YearLabel means
        // the label member and not the season text.
        YearLabel = new QLabel(QStringLiteral("Built in the season ") + pistora::YearLabel, this);
        // This row is filled early but joins the column only at the addLayout call below, which
        // puts it between the version labels and the IP address.
        auto *created = new QHBoxLayout;
        created->addWidget(new QLabel(QStringLiteral("Created"), this));
        DateCreatedLabel = new QLabel(DateCreated, this);
        created->addWidget(DateCreatedLabel);
        created->addStretch();
        IPLabel = new QLabel(QStringLiteral("IP of this computer ") + LocalIPAddress(), this);
        for (QLabel *l : {Version, RevisionLabel, SubRevLabel, YearLabel})
            layout->addWidget(l);
        layout->addLayout(created);
        layout->addWidget(IPLabel);
        layout->addWidget(new QLabel(QStringLiteral("Quorvel"), this));
        layout->addWidget(link(QStringLiteral("Quorvel web site"), this, [this] { Label1Click(); }));
        layout->addWidget(link(QStringLiteral("Zentrova live results"), this, [this] { Label2Click(); }));
        LoadingLabel = new QLabel(QStringLiteral("Loading . . ."), this);
        // Hidden explicitly, so showing the dialog does not bring it up; SetSplash(true) does.
        LoadingLabel->setVisible(false);
        layout->addWidget(LoadingLabel);
        OKButton = new QPushButton(QStringLiteral("OK"), this);
        OKButton->setDefault(true);
        connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
        layout->addWidget(OKButton, 0, Qt::AlignHCenter);
    });
}

// Both pointers stay null if the guarded block of the constructor ends before reaching them, hence
// the tests. SetSplash(false) restores the normal About box.
void TAboutBox::SetSplash(bool splash)
{
    if (OKButton)
        OKButton->setVisible(!splash);
    if (LoadingLabel)
        LoadingLabel->setVisible(splash);
}

void TAboutBox::SaveInitialDiagnostics(const QStringList &headerFields)
{
    GuardedVoid("About", 202, [&] {
        const DiagnosticsCaptureType &d = DiagnosticsCapture();
        // Lines already collected end the call, so start-up data is not mixed into a list in
        // progress.
        if (!d.Capture || !d.Diagnostics.isEmpty())
            return;
        AddToDiagnostics(QStringLiteral("Ver ") + VersionNumber + QStringLiteral("  Rev ") + RevisionNumber);
        for (const QString &field : headerFields)
            AddToDiagnostics(field);
        AddToDiagnostics(QStringLiteral("Total memory: ") + QString::number(TotalPhysicalMemory()) +
                         QStringLiteral(" Bytes"));
        AddToDiagnostics(QStringLiteral("Available memory: ") + QString::number(AvailablePhysicalMemory()) +
                         QStringLiteral(" Bytes"));
    });
}

// The settings are read again at each click, so a changed site address applies without rebuilding
// the dialog.
void TAboutBox::Label1Click()
{
    GuardedVoid("About", 203, [] {
        const QString url = PageUrl(ServiceSettings().MakerSite, QString());
        OpenLink(url);
    });
}

void TAboutBox::Label2Click()
{
    GuardedVoid("About", 204, [] {
        const QString url = PageUrl(ServiceSettings().ZentrovaSite, QString());
        OpenLink(url);
    });
}

} // namespace pistora
