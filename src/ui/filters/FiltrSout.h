#pragma once
// Competition lists of the filters folder: the manager (window 68, "Filtry sportów/rozgrywek")
// that creates, edits and deletes them, and the sport and competition picker it edits with.
#include "platform/ui/TForm.h"
#include "ui/filters/FilterWindows.h"

class QCheckBox;
class QListWidget;
class QPushButton;
class StringGrid;

inline constexpr int FiltrSoutezeFormNumber = 68;

class TFiltrSouteze : public TForm {
    Q_OBJECT
public:
    explicit TFiltrSouteze(QWidget* parent = nullptr);
    ~TFiltrSouteze() override;

    void FormShow() override;
    void NactiRadky();     // the chosen list's lines
    void UlozClick();      // save
    void NovyClick();      // new list
    void ZmenClick();      // "Zmień filtr"
    void SmazClick();      // delete list

    QListWidget *SeznamFilt = nullptr, *Seznam = nullptr;
    QPushButton *BNovy = nullptr, *BSmaz = nullptr, *BUloz = nullptr, *BZmen = nullptr, *BZavrit = nullptr,
                *BPomoc = nullptr;

private:
    QString cesta(const QString& nazev) const;
    bool novy_ = false;
};

class TFFiltrSpSo : public TForm, public TFiltrSpSoOkno {
    Q_OBJECT
public:
    explicit TFFiltrSpSo(QWidget* parent = nullptr);
    ~TFFiltrSpSo() override;

    bool Vyber(QList<TRadekFiltru>& radky) override;

    void FormShow() override;
    void ZmenaSportu();      // the competitions of the current sport
    void DodajSport();       // "Dodaj sport"
    void DodajRozgrywke();   // "Dodaj rozgrywkę"
    void UsunPozycje();      // "Usuń pozycję"
    void Pridej(const QString& Text, int Kod);

    int Pridat = 0;
    int Kod = 0;
    QString TXT;

    QListWidget* Sp = nullptr;
    StringGrid* S = nullptr;
    QListWidget* Seznam = nullptr;
    QCheckBox* CBLigy = nullptr;  // "Według lig"
    QPushButton *BSport = nullptr, *BRozgrywka = nullptr, *BUsun = nullptr, *BOK = nullptr, *BCancel = nullptr;
};

void RegisterFiltrSout();
