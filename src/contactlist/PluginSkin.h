#pragma once

#include "contactlist/PluginSelectors.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

// A *.msf file as the contact-list plug-in reads it: every key of every
// section stored as a typed setting of the module the section names, the
// "[ModernSkin]" keys sorted by their first character into glyph objects,
// selectors, text objects, font objects and buttons. Only what the plug-in
// reads counts: trailing "; ..." stays part of a value, letter case of object
// names matters, a "[" line without "]" ends the file.

// A setting value: a number ("b", "w", "d") or a text ("s").
struct TPluginValue
{
    QChar Type; // 'b', 'w', 'd' or 's'
    QVariant Value;
};

// Module/key settings: the plug-in's defaults with a skin's keys on top.
// Names compare without regard to case.
class TPluginSettings
{
public:
    // The plug-in's defaults of every setting the Miranda view reads.
    static TPluginSettings Defaults();

    void Set(const QString &module, const QString &key, const TPluginValue &value);
    // Reads a typed value as a skin writes it ("b11", "sArial", "d255").
    // False, and nothing stored, for a value whose first letter is no type.
    bool SetTyped(const QString &module, const QString &key, const QString &typed);

    bool Has(const QString &module, const QString &key) const;
    int Int(const QString &module, const QString &key, int fallback = 0) const;
    QString Text(const QString &module, const QString &key, const QString &fallback = {}) const;

private:
    QHash<QString, TPluginValue> m_values; // "module/key" in lower case
};

// "$Name = sGlyph,..." as the plug-in reads it.
struct TPluginGlyph
{
    enum TKind { Solid, Image, Fragment, Skip };

    QString Name; // the key: "$$Window"
    TKind Kind = Skip;
    QColor Colour; // Solid
    int Alpha = 255;
    QString File; // Image, Fragment
    QRect Part; // Fragment: the rectangle of the image used
    QString Fit; // "StretchBoth", "TileHorz", ...
    int L = 0, T = 0, R = 0, B = 0;
    int Fields = 0; // fields of the value
    int ExpectedFields = 0; // fields its kind has (0: any)
    int Line = 0;
};

// "fID = sFace,Size,Style".
struct TPluginFont
{
    QString Id; // with its "f"
    QString Face;
    int Size = 0; // positive: pixel character height; negative: points
    bool Bold = false, Italic = false, Underline = false;
    int Line = 0;
};

// "tID = sGlyph,L,T,R,B,Anchors,Font,Colour,Colour2,Text".
struct TPluginText
{
    QString Key;
    QString Glyph;
    int L = 0, T = 0, R = 0, B = 0;
    QString Anchors;
    QString Font;
    QString ColourText;
    QString Text;
    int Line = 0;

    // The colour the plug-in draws with, or an invalid colour when it draws
    // nothing: it reads only nine characters (so "0x" and eight digits lose
    // the last), and any alpha other than 00 or FF hides the text.
    static QColor DrawnColour(const QString &colourText);
};

// "#ID = sPush,..." or "sSwitch,...".
struct TPluginButton
{
    QString Id; // without "#"
    bool Switch = false;
    QString SettingKey; // Switch: "Module/Key"
    QString Default; // Switch: typed default
    int L = 0, T = 0, R = 0, B = 0;
    QString Anchors;
    int MinWidth = 0, MinHeight = 0;
    QString Hint;
    int Line = 0;

    // The button's rectangle in a window of this size; empty when hidden.
    QRect Place(const QSize &window) const;
};

struct TPluginSkin
{
    TPluginSettings Settings = TPluginSettings::Defaults();
    QHash<QString, TPluginGlyph> Glyphs; // by name, case-sensitive
    QSet<QString> GlyphKeys; // every "$" key, glyph or not, in lower case
    QHash<QString, TPluginFont> Fonts;
    QList<TPluginText> Texts; // in the order the plug-in draws them (by key)
    QList<TPluginButton> Buttons;
    TPluginSelectorList Selectors;
    QString SkinFolder; // "SkinFolder" of the description, as written

    // Reads the lines of a *.msf file.
    static TPluginSkin Read(const QStringList &lines);

    // The glyph a request draws: nullptr when no selector matches, the
    // winner's object does not exist or is Skip/None. `winner` receives the
    // index of the winning selector (-1 when none).
    const TPluginGlyph *GlyphFor(const TPluginMask &request, int *winner = nullptr) const;
    // "@N $Object" of the winner, or "nothing matches".
    QString WinnerLabel(const TPluginMask &request) const;
    // The same for the selector at `winner` (-1: none).
    QString WinnerLabel(int winner) const;
};
