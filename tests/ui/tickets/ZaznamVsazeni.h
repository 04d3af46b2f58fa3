#pragma once
// Stands in for the placement window: records what the ticket windows ask of it.
#include "domain/web/WebSazeni.h"
#include "ui/web/WebWindows.h"

#include <QSet>
#include <QStringList>
#include <QWidget>

class ZaznamVsazeni : public QWidget, public TVsazTikOkno {
public:
    QStringList Volani;
    TFrontaKVsazeni Fronta;
    int Serie = -1;
    double Kurs = 0;
    // The stake set for a ticket, and what each placement would place: "code|odds|stake".
    double Vklad = 0;
    int VkladTiket = 0;
    QStringList Umisteno;
    // Bets of a system ticket placed at Fortuna: "bookmaker|codes|stake|odds", their captions,
    // and the calls (counted from 1) that fail.
    QStringList Sazky, Popisky;
    QSet<int> Selzou;

    void NastavKurs(int, double k) override { Kurs = k; }
    void NastavVklad(int kod, double v) override
    {
        Vklad = v;
        VkladTiket = v > 0 ? kod : 0;
    }
    bool Posli(const QString& n, int id, int kod) override
    {
        Volani << QStringLiteral("%1|%2|%3").arg(n).arg(id).arg(kod);
        Umisteno << QStringLiteral("%1|%2|%3").arg(kod).arg(Kurs).arg(VkladTiket == kod ? Vklad : -1);
        return true;
    }
    void ZobrazKVsazeni(int s) override { Volani << QStringLiteral("ZobrazKVsazeni %1").arg(s); }
    void UkazFrontu(const TFrontaKVsazeni& f, int s) override
    {
        Fronta = f;
        Serie = s;
    }
    bool StiskniTlacitkoTipsport() override { return false; }
    bool PosliSazkuFortuna(const QString& Kancelar, const QString& Kody, const QString&, double Vklad_, double Kurs_,
                           const QString& Popisek) override
    {
        Sazky << QStringLiteral("%1|%2|%3|%4").arg(Kancelar, Kody).arg(Vklad_).arg(Kurs_);
        if (Selzou.contains(int(Sazky.size())))
            return false;
        Popisky << Popisek;
        return true;
    }
};
