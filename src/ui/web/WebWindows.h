#pragma once
// Windows of the web pages as other subsystems reach them: one small interface per window, with
// exactly the operations its callers need. The window's own class implements it; callers get
// it through the form registry (EnsureFormAs / ExistingFormAs) and do nothing while it is
// not registered.

#include "domain/web/WebSazeni.h"

#include <QString>

// ---- TOdkazyInt: the internet links of an object (number 134) ----
// The caller sets the object (Co: 4 a competition) and the title, then calls Zobraz and shows it.
class TOdkazyIntOkno {
public:
    virtual ~TOdkazyIntOkno() = default;
    int Co = 0;    // 2 season, 4 competition
    int Kod = 0;
    QString Titul;
    virtual void Zobraz(bool Klikej) = 0;   // Klikej: opens the default link at once
};

// ---- TWWWInfo: a web page (number 60, made anew by each command) ----
inline constexpr int WWWInfoFormNumber = 60;
class TWWWInfoOkno {
public:
    virtual ~TWWWInfoOkno() = default;
    bool NovaVerze = false;
    virtual void UkazInfo(bool Aktual, const QString& Url) {}
    virtual void Naviguj(const QString& Url) {}  // a silent browser sent to the address
};

// ---- TFVsazTik: tickets to place online (number 136) ----
// The ticket register sets the expected total odds of the ticket it sends, then asks for the
// placement by the bookmaker's name; ZobrazKVsazeni lists the queued tickets of a series.
inline constexpr int VsazTikFormNumber = 136;
class TVsazTikOkno {
public:
    virtual ~TVsazTikOkno() = default;
    virtual void NastavKurs(int KodTiketu, double Kurs) = 0;
    // The stake to place for that ticket instead of its own (a sheet column's); 0 its own.
    virtual void NastavVklad(int KodTiketu, double Vklad) = 0;
    // False when the bookmaker has no placement here.
    virtual bool Posli(const QString& Kancelar, int IDKancl, int KodTiketu) = 0;
    virtual void ZobrazKVsazeni(int Serie) = 0;
    // Shows a list the ticket window built (its lines, tickets and summary).
    virtual void UkazFrontu(const TFrontaKVsazeni& Fronta, int Serie) {}
    // Answers a confirm the page of the general web window holds with OK.
    virtual bool StiskniTlacitkoTipsport() = 0;
    // Places one bet of a system ticket at Fortuna's site: `Kody` the bet of each item followed
    // by "@", `Radky` a line per item; on success the web window used is captioned `Popisek`.
    virtual bool PosliSazkuFortuna(const QString& Kancelar, const QString& Kody, const QString& Radky, double Vklad,
                                   double Kurs, const QString& Popisek) = 0;
};
