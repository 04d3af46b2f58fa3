#pragma once
// Page HTML read back line by line, as the old browser serialised it: a line break before each
// opening tag of a block element. Markers such as `<SPAN class=result>` are matched ignoring
// letter case and the quotes around attribute values, since the engine writes
// `<span class="result">` where the old browser wrote the former.
#include <QString>
#include <QStringList>

namespace zweb {

// The HTML split into lines: the text's own line breaks, and one before every opening tag of a
// block element (div, p, table, tr, td, li, form, ...).
QStringList htmlLines(const QString& html);

// Where `marker` occurs in `line` (letter case and quotes within tags ignored): the index in
// `line` just past the match, or -1 when it does not occur.
qsizetype markerEnd(const QString& line, const QString& marker);
inline bool hasMarker(const QString& line, const QString& marker) { return markerEnd(line, marker) >= 0; }

}  // namespace zweb
