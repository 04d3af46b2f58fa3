#pragma once
// Small text routines for web pages, grid texts and the tips web service.
#include <QByteArray>
#include <QString>

// Removes tags; a "<" followed by a digit, "-" or "+" and everything after it stay, and so
// does a "<" without a following ">".
QString StripTags(const QString& text);
// Replaces every occurrence of `sought`, ignoring letter case.
void ReplaceTextNoCase(const QString& sought, const QString& replacement, QString& text);
// The same on 8-bit (Windows-1250) texts.
void ReplaceTextNoCaseAnsi(const QByteArray& sought, const QByteArray& replacement, QByteArray& text);
// The text made safe for the tips web service, or empty when it looks like markup or code.
QString SanitizeWebText(const QString& text);
inline QString KeepText(const QString& text) { return text; }

int HexDigitValue(char c);
QByteArray UrlDecode(const QByteArray& text);
QByteArray UrlEncode(const QByteArray& text);

// The value of the attribute `name` in an XML text: what stands between the quotes after
// `name="`; empty when the attribute is not there. Only the exact name counts.
QString XmlAttributeValue(const QString& Text, const QString& Name);
