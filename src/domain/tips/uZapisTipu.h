#pragma once
// The user's tip as an item of the forum.
#include <QString>

// The forum's item text of a tip: "(d.m.) Home - Away ... tip (odds) <±n>  "comment"".
QString TextTipuProForum(double datum, const QString& domaci, const QString& hoste, const QString& tip, double kurs,
                         int hodn, const QString& komentar);
