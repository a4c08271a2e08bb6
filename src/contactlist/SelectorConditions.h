#pragma once

#include <QList>
#include <QString>

// A selector of a *.msf file as the plug-in matches it: an element type and
// conditions ("ID=Row", "Type=*Contact", "Indent^0"). Values compare with
// regard to letter case, "*" and "?" are wildcards, "^" means "not equal"
// (a row without that property passes); keys ignore case.
struct TSelectorCondition
{
    QString Key;
    QChar Op; // '=' or '^'
    QString Value;
};

struct TParsedSelector
{
    QString Glyph; // "$$Window"
    QString Type; // "Main", "CL", "MButton", ...
    QList<TSelectorCondition> Conditions;

    // Parses the value of a selector line ("s$$Window:Main,ID=Background"),
    // blanks already dropped or not.
    static TParsedSelector Parse(const QString &value);
};

// Whether `pattern` (with "*" and "?") matches `text`, with regard to case.
bool WildcardMatch(QStringView pattern, QStringView text);

// Whether every object that `later` matches is matched by `earlier` too:
// same type, and each condition of `earlier` follows from those of `later`.
// The plug-in then never uses `later` when `earlier` comes first.
bool Shadows(const TParsedSelector &earlier, const TParsedSelector &later);
