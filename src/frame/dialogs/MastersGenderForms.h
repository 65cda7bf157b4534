#pragma once

#include <QDialog>

class QButtonGroup;
class QRadioButton;

namespace pistora {

// "Masters - Select Gender": which sex the results file of a masters race is made for, when the
// national federation takes one sex at a time. "Male" and "Female" accept; Cancel ends the send.
class TMastersSkiDataSelectForm : public QDialog {
    Q_OBJECT

public:
    explicit TMastersSkiDataSelectForm(QWidget *parent = nullptr);

    // 'M' or 'F' once a choice was made.
    QChar Chosen;
    void choose(QChar sex);
};

// "Masters FIS Gender for XML": the gender the FIS file of a masters race names.
class TMastersFisGenderForm : public QDialog {
    Q_OBJECT

public:
    explicit TMastersFisGenderForm(QWidget *parent = nullptr);

    QButtonGroup *genderGroup = nullptr;
    // "A", "M" or "L" as chosen.
    QString Gender() const;
};

} // namespace pistora
