#pragma once

#include <QDialog>

namespace pistora {

// "Zentrova Logos": how to upload logos, with a link to the Zentrova logo page.
class TLogoHelpForm : public QDialog {
    Q_OBJECT

public:
    explicit TLogoHelpForm(QWidget *parent = nullptr);
    void Label2Click();
};

// "Para FIS Points List Information": where to get the FIS para list and where to put it.
class TParaPointsListInfoForm : public QDialog {
    Q_OBJECT

public:
    explicit TParaPointsListInfoForm(QWidget *parent = nullptr);
    void Label2Click();
};

} // namespace pistora
