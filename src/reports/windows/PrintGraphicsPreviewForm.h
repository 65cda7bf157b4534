#pragma once

#include <QDialog>
#include <QImage>
#include <QList>

class QLabel;
class QPushButton;
class QScrollArea;

namespace pistora {

// "Report Preview": a page viewer for rendered report pages, one page at a time, with page
// navigation and zoom. It lives for the whole run; its page list is empty unless filled.
class TPrintGraphicsPreviewForm : public QDialog {
    Q_OBJECT

public:
    explicit TPrintGraphicsPreviewForm(QWidget *parent = nullptr);

    // The page images; page n is Pages[n - 1].
    QList<QImage> Pages;
    // Fixed point, 65536 = 1.0.
    int Zoom = 65536;
    int CurrentPageNum = 1;

    // The page is drawn 410 x 534 at a zoom of 1.0.
    static constexpr int PageWidth = 410;
    static constexpr int PageHeight = 534;
    static constexpr int MaxZoom = 390625;

    QWidget *Panel1 = nullptr;
    QLabel *HintLabel = nullptr;
    QPushButton *ZoomInButton = nullptr;
    QPushButton *ZoomOutButton = nullptr;
    QPushButton *FinishedButton = nullptr;
    QWidget *Panel3 = nullptr;
    QLabel *PageLabel = nullptr;
    QPushButton *PreviousButton = nullptr;
    QPushButton *NextButton = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    QLabel *Image1 = nullptr;

    void FormShow();
    void NextButtonClick();
    void PreviousButtonClick();
    void ZoomInButtonClick();
    void ZoomOutButtonClick();
    void FormResize();
    // Draws page CurrentPageNum into Image1 at the zoom and updates the bar and the buttons.
    void ShowPage();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};

} // namespace pistora
