// The data module's small questions about teams and matches: locating a match, a team's place
// at a date and in the final table, league levels, groups, first goals, goals in a time window,
// top scorers and play-off series.
#include "data/DataVse.h"

#include "common/Lookups.h"
#include "common/TableUtils.h"

namespace {

const QString fKodZapasu = QStringLiteral("KodZapasu");

// Codes above this one belong to the separate tennis table.
constexpr int LastNonTennisMatchCode = 799999999;

}  // namespace

bool TData::JdiNaZapas(int KodZapasu)
{
    if (KodZapasu <= 0)
        return false;
    zdb::Table& t = TabZapasy;
    try {
        if (t.active() && t.hasRow() && !t.editing() && t.field(fKodZapasu).asInt() == KodZapasu)
            return true;
        UseMatchTableOfSport(t, KodZapasu > LastNonTennisMatchCode ? 303 : 0);
        t.use(QStringLiteral("IKod"));
        return t.findKey({KodZapasu});
    } catch (const std::exception&) {
        return false;
    }
}
