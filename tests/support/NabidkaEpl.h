#pragma once
// The offer window's tests over an English season with the odds of one bookmaker: the data, the
// filter editor the offer reaches, and what the offer leaves registered put back afterwards.
#include "support/OddsData.h"

#include "platform/ui/TForm.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/filters/FilterWindows.h"
#include "ui/offer/NaVikend.h"
#include "ui/offer/OfferWindows.h"

#include <initializer_list>

// The filter editor as the offer reaches it: its application runs the offer's chain.
class EditorNabidky final : public TForm, public TFiltrZapasuOkno {
public:
    int Pouzij() override
    {
        auto* n = ExistingFormAs<TTipyNaVikendOkno>(TipyNaVikendFormNumber);
        return n ? PouzijNaNabidku(*this, *n, false) : 0;
    }
};

class NabidkaEplTest : public OddsTest {
protected:
    // The season 2006/07 up to round `doKola` at the bookmaker "Tipsport", the current one
    // (`sKolem`, `dvojiteSance`: as addEplSeason takes them); the offer and the editor registered.
    void pripravNabidku(int doKola, bool sKolem, bool dvojiteSance)
    {
        session().Folders.Filters = folder();
        session().Folders.Program = folder();
        ulozene_ = session().Settings;
        session().Settings.K110 = false;
        kancl = addBookmaker(QStringLiteral("Tipsport"));
        session().Choice.TedKancl = kancl;
        const int sport = addSport(QStringLiteral("Kopaná"));
        const int liga = addLeague(QStringLiteral("Premier League"), sport);
        epl = addSeason(sport, QStringLiteral("Premier League 2006/07"), 2006, liga);
        addEplSeason(epl, kancl, doKola, sKolem, dvojiteSance);
        RegisterFormFactory(FiltrZapasuFormNumber, [] { return new EditorNabidky; });
        RegisterTipyNaVikend();
    }
    // The offer (taken out of a window it was docked in), the editor and the windows `dalsi`
    // freed and unregistered; the settings as they were.
    void zrusNabidku(std::initializer_list<int> dalsi = {})
    {
        Ses().Run.Closing = true;
        if (QWidget* n = ExistingForm(TipyNaVikendFormNumber))
            n->setParent(nullptr);
        for (int c : {TipyNaVikendFormNumber, FiltrZapasuFormNumber})
            zrus(c);
        for (int c : dalsi)
            zrus(c);
        Ses().Run.Closing = false;
        session().Settings = ulozene_;
    }

    int kancl = 0, epl = 0;
    TNastaveni ulozene_;

private:
    static void zrus(int c)
    {
        delete ExistingForm(c);
        OdznacFormular(c);
        RegisterFormFactory(c, {});
    }
};
