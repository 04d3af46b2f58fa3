/*
 * Gives each print test its own folder, settings and printer, although the print code reads them
 * from process-wide state. PrintEnvironment swaps the globals in its constructor and puts them
 * back in its destructor; PrintTest holds one from SetUp to TearDown. The helpers then write
 * templates into that folder and feed rows through a job, so they belong between those two calls.
 */
#include "PrintSupport.h"

#include "ui/common/PredTisk.h"
#include "ui/common/Preview.h"
#include "ui/common/ProTisk.h"
#include "ui/common/Rusit.h"
#include "store/Session.h"

#include <QDir>

PrintEnvironment::PrintEnvironment(const QString& folder, PrintDevice* device)
{
    // The copies must be taken before the assignments below, because the destructor restores from
    // them.
    savedData_ = Ses().Folders.Data;
    savedProgram_ = Ses().Folders.Program;
    savedConfig_ = Ses().Folders.ConfigFile;
    savedSettings_ = std::make_unique<TNastaveni>(Ses().Settings);
    QDir(folder).mkpath(QStringLiteral("Konfig"));
    Ses().Folders.Data = folder;
    Ses().Folders.Program = folder;
    Ses().Folders.ConfigFile = folder + QStringLiteral("/Konfig/Zondal9.INI");
    Ses().Settings.TiskSoubor = QStringLiteral("standard.tsk");
    Ses().Settings.OkrajX = Ses().Settings.OkrajY = Ses().Settings.PravyO = Ses().Settings.DolniO = 1.0;
    Ses().Settings.Mezera = 0;
    Ses().Settings.ZarovnaniStranky = 0;
    device_ = device;
    savedDevice_ = SetPrintDevice(device);
    EndPrintJob();
    PrintTitleLine.clear();
    WrapLine.clear();
    WrapRest.clear();
}

PrintEnvironment::~PrintEnvironment()
{
    EndPrintJob();
    if (Zrusit)
        Zrusit->hide();
    // The dialogs keep what the user chose; every test starts from fresh ones.
    delete PredTiskem;
    PredTiskem = nullptr;
    delete UkazkaPredTiskem;
    UkazkaPredTiskem = nullptr;
    // If the test's own device was already registered at construction, null is set instead, so
    // that device is not left registered after the test.
    SetPrintDevice(savedDevice_ == device_ ? nullptr : savedDevice_);
    Ses().Settings = *savedSettings_;
    Ses().Folders.Data = savedData_;
    Ses().Folders.Program = savedProgram_;
    Ses().Folders.ConfigFile = savedConfig_;
}

void PrintTest::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    env_ = std::make_unique<PrintEnvironment>(dir_.path(), &printer);
}

void PrintTest::TearDown()
{
    // Done here rather than left to member destruction, so the print job ends while the printer
    // and the folder still exist.
    env_.reset();
}

TRadekTisku PrintTest::saveTemplate(const QString& doc, const QList<Col>& cols, bool title, bool header)
{
    TRadekTisku t;
    t.Nazev = doc;
    t.Pocet = int(cols.size());
    for (int i = 1; i <= t.Pocet; ++i) {
        const Col& c = cols[i - 1];
        t.X[i].Sloupec = c.name;
        // Needs the column name set first, as the default caption comes from it, and must precede
        // the assignments below, which it would overwrite.
        TTiskKomplet::Implicitne(t, i);
        t.X[i].Sirka = c.cm;
        t.X[i].Zarovn = c.align;
        t.X[i].Zobrazit = c.shown;
        t.X[i].Nadpis = c.caption == QStringLiteral("\x01") ? c.name : c.caption;
    }
    if (t.Pocet == 0)
        TTiskKomplet::Implicitne(t, 1);
    // Set after the defaults, because those of column 1 also turn the title and header on.
    t.X[-2].Zobrazit = title;
    t.X[-1].Zobrazit = header;
    TTiskKomplet::UlozTiskUdaje(t);
    return t;
}

TRadekTisku PrintTest::row(const QString& doc, const QStringList& names)
{
    TRadekTisku r;
    r.Nazev = doc;
    r.Pocet = int(names.size());
    for (int i = 1; i <= r.Pocet; ++i) {
        r.X[i].Sloupec = names[i - 1];
        r.X[i].Nadpis = names[i - 1];
        r.X[i].Zobrazit = true;
    }
    return r;
}

TVolbyTisku PrintTest::options()
{
    TVolbyTisku v;
    v.OkrajX = v.OkrajY = v.PravyO = v.DolniO = 1.0;
    v.Mezera = 0;
    v.Zarovnani = 0;
    v.AutoSloupce = false;
    v.NSloupcu = 1;
    return v;
}

void PrintTest::printRows(TTisk& job, TRadekTisku Co, const QList<QStringList>& rows)
{
    // A failed assertion leaves only this helper; the calling test carries on.
    ASSERT_TRUE(job.NastavHodnoty1(Co));
    for (const QStringList& r : rows) {
        for (int i = 1; i <= Co.Pocet; ++i)
            Co.X[i].Nadpis = r.value(i - 1);
        job.Print1Line(Co, false);
    }
}
