#pragma once
// The set entry of one tennis match: five sets of home and away games (tie-break points in
// brackets) and the two retirement boxes. Storing puts the winner at home (domain/tennis/ZadSetu).
#include "platform/ui/TForm.h"

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;

class TZadaniSetu : public TForm {
    Q_OBJECT
public:
    explicit TZadaniSetu(QWidget* parent = nullptr);
    void FormShow() override;

    int KZap = 0;          // the match, set by the opener
    bool Ulozeno = false;  // the sets were stored

    QFrame* PanTenis = nullptr;
    QLineEdit* TenD[5] = {};
    QLineEdit* TenH[5] = {};
    QCheckBox* SkrD = nullptr;
    QCheckBox* SkrH = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    void Nacti();
    void UlozSety();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tucne(int set);
    int sport() const;
};
