#pragma once
// The offer work table TipVse and its companions St and GHidden: what the offer window does to
// them when it is created and when its indexes are rebuilt.
namespace zdb { class Database; }

// At the window's creation: the current analysis is dropped (the whole table when no saved
// analysis is kept in it, market summaries included) and the team-set table St is made when
// it is missing. Failures are ignored: the table then stays as it was.
void PripravTipVse(zdb::Database& db);

// The hidden-matches table; an existing one keeps its rows.
void VytvorGHidden(zdb::Database& db);

// TipVse (and TipVseA when it exists) brought up to the schema: missing columns and indexes
// added, team names 30 wide widened to 60 with their texts. A second call changes nothing.
void DoplnTipVse(zdb::Database& db);

// The four indexes of TipVse made from their definitions where missing.
void UdelejIndexyTipVse(zdb::Database& db);
