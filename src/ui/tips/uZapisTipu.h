#pragma once
// The user-tip window (TFZapisTipu, "FZapisTipu", number 158): the outcome, comment, risk value
// and do-not-send flag of one match's tip; a tool window that stays on top without taking the
// focus. Deleting a sent tip records its deletion for the tips service first.
#include "platform/ui/TForm.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QSlider;
namespace zdb {
class Table;
}

inline constexpr int ZapisTipuFormNumber = 158;

class TFZapisTipu : public TForm {
    Q_OBJECT
public:
    explicit TFZapisTipu(QWidget* parent = nullptr);
    ~TFZapisTipu() override;
    void FormShow() override;

    void Zobraz(int Z, int U, int Hodn, const QString& Tip, const QString& Koment, bool NePoslat);
    // Empty and locked: no tip shown (risk 3).
    void Vyprazdni();
    void BUlozitClick();
    void BSmazatClick();

    int Zapas = 0;
    int Uziv = 0;
    bool ZmenaTipu = false;
    QComboBox* CBTip = nullptr;
    QPlainTextEdit* K = nullptr;
    QSlider* H = nullptr;
    QCheckBox* CBNeodesilat = nullptr;
    QPushButton *BUlozit = nullptr, *BSmazat = nullptr;

protected:
    void FormClose(TCloseAction& action) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    int sablona() const;
    bool najdi(zdb::Table& t);
};

// The window, created through the registry when missing; nullptr without a factory.
TFZapisTipu* OknoZapisuTipu(bool vytvorit);
void RegisterZapisTipu();
