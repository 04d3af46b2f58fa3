#pragma once
// TPrubehAkt: the progress window of the short update ("Przebieg aktualizacji"), created at
// program start by the main window and kept (it has no number in the form registry). The run reports into it and polls its stop button.
#include "domain/exchange/ZkracenaAkt.h"
#include "platform/ui/TForm.h"

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

class TPrubehAkt : public TForm, public TPrubehAktualizace {
    Q_OBJECT
public:
    explicit TPrubehAkt(QWidget* parent = nullptr);
    ~TPrubehAkt() override;
    void FormShow() override;

    QLabel* CoTedPanel = nullptr;  // objectName "CoTed"
    QLabel* TXTKursu = nullptr;
    QLabel* TXTVysledku = nullptr;
    QLabel* TXTZaznamu = nullptr;
    QLabel* Zprava_ = nullptr;     // objectName "Zprava"
    QLabel* LOdmitnute = nullptr;  // the count of refused records, shown with their list
    QListWidget* Odmitnute = nullptr;
    QListWidget* SeznKancl = nullptr;
    QListWidget* Souteze = nullptr;
    QLabel* LSouteze = nullptr;
    QToolButton* BZkontrolovat = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QPushButton* BVelka = nullptr;
    bool StopkaStisknuta = false;  // Stopka

    // What "Kompletna aktualizacja" starts (the download window's complete update); unset, the
    // button stays disabled.
    std::function<void()> KompletniAktualizace;

    void BZkontrolovatClick();
    void SpeedButton2Click();
    void SeznKanclDblClick();
    void BVelkaClick();

    // TPrubehAktualizace
    void Vynuluj() override;
    void CoTed(const QString& Text) override;
    void Ukaz() override;
    void Zavri() override;
    bool Stopka() const override;
    void Vysledky(const QString& Text) override;
    void Kurzy(int Pocet) override;
    void Zaznamy(int Pocet) override;
    void Zprava(const QString& Text) override;
    void PovolKompletni() override;
    void PridejKancelar(const QString& Text) override;
    void PridejSouteze(const QStringList& Nazvy) override;
    void PridejOdmitnute(const QStringList& Zaznamy) override;
    void Zpracuj() override;

private:
    void ukazOdmitnute();
    bool muzeKompletni_ = false;
};
