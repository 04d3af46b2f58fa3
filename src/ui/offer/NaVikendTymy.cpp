// The offer's matches as other windows take them: the query walked from its first row.
#include "ui/offer/NaVikend.h"

#include "platform/db/Query.h"

#include <algorithm>

QList<int> TTipyNaVikend::ZapasyNabidky()
{
    QList<int> kody;
    if (!dotaz_ || !dotaz_->active())
        return kody;
    // The grid reads the query's rows by moving it: it waits while the walk runs.
    const bool povoleno = Mrizka->isEnabled();
    Mrizka->setEnabled(false);
    const int radek = dotaz_->recNo();
    zdb::Field& kod = dotaz_->field(QStringLiteral("KodZapasu"));
    for (dotaz_->first(); !dotaz_->eof(); dotaz_->next())
        if (const int k = kod.asInt(); k > 0)  // a heading row carries its competition as a negative code
            kody << k;
    dotaz_->moveTo(std::max(0, radek));
    Mrizka->setEnabled(povoleno);
    return kody;
}
