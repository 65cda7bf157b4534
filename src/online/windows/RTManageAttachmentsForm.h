#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QPushButton;
class QTableWidget;

namespace pistora {

// "Manage Attached Reports": the reports attached to the race's Zentrova listing, filled from the
// service's reply; one can be viewed (and printed or saved from the preview) or deleted from the
// listing.
class TRTManageAttachmentsForm : public QDialog {
    Q_OBJECT

public:
    explicit TRTManageAttachmentsForm(QWidget *parent = nullptr);

    // The service's reply the window is filled from.
    QString ReportList;
    // The listing the reports belong to.
    qint32 RaceID = 0;
    // Shows a fetched report's lines in the text report preview.
    std::function<void(const QStringList &lines)> ShowReport;

    // Fills the grid from ReportList.
    void FormShow();
    void PrintButtonClick();
    void DeleteButtonClick();

    QTableWidget *ReportsGrid = nullptr;
    QPushButton *PrintButton = nullptr;  // "View / Print Report"
    QPushButton *DeleteButton = nullptr; // "Delete Report"
    QPushButton *CloseButton = nullptr;

private:
    int selectedNumber(QString &name) const;
    // Confirms `question` for the selected report and asks the service for it (with `extra` in
    // the query); false when there is none, the user cancels or the request fails (said).
    bool askSelected(const QString &question, const QString &extra, QString &reply) const;
};

} // namespace pistora
