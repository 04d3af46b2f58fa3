#pragma once
// The choice of a data backup to restore ("Odnowa za kopie"): the caller fills the list with
// the backup folders, shows the dialog modally and reads Vybr and Odp afterwards.
#include "platform/ui/TForm.h"

class QListWidget;
class QPushButton;

class TObnovaZal : public TForm {
    Q_OBJECT
public:
    explicit TObnovaZal(QWidget* parent = nullptr);

    void FormShow() override;

    // Fills Sezn with the complete backups of the backup folder (names beginning with "." and
    // half-made, cut short, file or link entries left out).
    void NactiZalohy(const QString& slozkaZaloh);

    QListWidget* Sezn = nullptr;
    QPushButton* BitBtn1 = nullptr;  // "Wczytaj"
    QPushButton* BitBtn2 = nullptr;  // "Wstecz"

    int Vybr = -1;   // 1 chosen, -1 not
    QString Odp;     // the chosen folder name

    void BitBtn1Click();
    void BitBtn2Click();
};
