#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

// The contact-list plug-in's selector engine: how it reads the mask of a
// selector line ("CL,ID=Row,Type=*Contact,Hot = True") and the requests it
// makes while drawing ("CL,ID=Row,Type=Contact,...,Hot=True,..."), and which
// selector it picks for a request. Everything here follows the plug-in, quirks
// included, so that the Miranda view, `tavrelle-cli match` and the checks
// give the plug-in's answer rather than the one a reader would expect.

// One condition of a mask or a request. Names are kept as numbers (one per
// distinct name in the program) so that matching compares integers.
struct TPluginCondition
{
    int Name = 0;
    QString Value;
    bool NotEqual = false; // "Name^Value"
    bool Wildcard = false; // the value holds "*" or "?"

    // Whether a request's value is this condition's value (as a pattern when
    // it has wildcards); "^" is left to the caller.
    bool Accepts(const QString &value) const;
};

// A mask or a request: conditions in the order they are written.
class TPluginMask
{
public:
    // Parses as the plug-in does: split at every ",", the first "=" or "^"
    // ends the name, blanks and tabs trimmed at both ends of name and value,
    // a condition without "=" or "^" is a value of "Module", an empty one is
    // "Module=" with an empty value, a trailing "," adds nothing.
    static TPluginMask Parse(QStringView text);

    // Appends "name=value" (how the plug-in builds row and button requests).
    void Add(QStringView name, const QString &value);
    void Add(int name, const QString &value);

    const QList<TPluginCondition> &Conditions() const { return m_conditions; }
    // The first condition with this name, or nullptr.
    const TPluginCondition *Find(int name) const;
    // The value of the first condition named so; empty when there is none.
    QString Value(QStringView name) const;
    // Sets the value of the first condition with this name (adds it when absent).
    void Set(QStringView name, const QString &value);

    // The conditions written back as text ("Module=CL" as the bare "CL").
    QString Text() const;

private:
    QList<TPluginCondition> m_conditions;
};

// The number that stands for a condition name ("Module", "ID", ...).
int PluginName(QStringView name);
QString PluginNameText(int name);

// How a mask met a request, with the plug-in's two quirks marked.
struct TMaskMatch
{
    bool Matched = false;
    // A "^" condition whose name the request lacks passed, and the plug-in
    // skipped every condition after it.
    bool SkippedRest = false;
    // A wildcard condition whose name the request lacks: the plug-in reads
    // past the end of the request (undefined); taken as "not matched".
    bool UndefinedRead = false;
};

TMaskMatch MatchMask(const TPluginMask &mask, const TPluginMask &request);

// atoi as the plug-in reads numbers: leading blanks, a sign, digits;
// anything else ends the number.
int PluginAtoI(QStringView text);

// One "@N = sObject:Mask" line of a skin.
struct TPluginSelector
{
    QString Key; // as the file writes it: "@05"
    int Number = 0; // "@05" -> 5, "@x" -> 0, "@12abc" -> 12
    QString Object; // "$$Window" (everything before the first ":")
    QString MaskText; // everything after it
    TPluginMask Mask;
    int Line = 0; // line in the file, from 1; 0 when not from a file

    // "@N $Object" as the file writes them.
    QString Label() const { return Key + u' ' + Object; }
};

// The selectors of one skin in the order the plug-in tries them: by number,
// equal numbers in file order.
class TPluginSelectorList
{
public:
    // Reads a "@..." key and its value (after the type letter): false, and
    // nothing added, for a value without ":".
    bool Add(const QString &key, const QString &value, int line = 0);
    // Puts the selectors in the plug-in's order; call after the last Add.
    void Sort();

    const QList<TPluginSelector> &Selectors() const { return m_selectors; }
    // The index of the selector that wins the request, or -1 when none matches.
    int Find(const TPluginMask &request) const;

    // The number a selector key stands for, read as the plug-in reads it.
    static int NumberOf(QStringView key);

private:
    QList<TPluginSelector> m_selectors;
    QHash<QString, int> m_byKey; // while adding: key -> index
};
