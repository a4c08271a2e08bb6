/*
 * Reads a skin file's lines into a TPluginSkin the way the plug-in does: "[section]" headers
 * followed by "key=value" lines. In the ModernSkin section, string values under "$", "@", "f", "t"
 * and "#" keys become glyphs, selectors, fonts, texts and buttons. Every other key becomes a typed
 * setting stored under the lower-cased "module/key", so setting lookups ignore case. Defaults
 * builds a settings set from the table of the plug-in's defaults. After reading, Finished sorts
 * the selectors by number and the texts by key. GlyphFor then runs a request through the selectors
 * and maps the winning selector's object name to its glyph.
 */
#include "contactlist/PluginSkin.h"

#include <algorithm>

namespace {

// The plug-in reads a line in pieces of at most this many characters.
constexpr int ReadPiece = 511;

QString SettingKey(const QString &module, const QString &key)
{
    // Lower-casing makes "CList/MinRowHeight" and "clist/minrowheight" one setting, so a later Set
    // of either replaces the other.
    return (module + u'/' + key).toLower();
}

// Type uses the same letters as typed values ('b', 'w', 'd', 's'). A non-null Text is stored as a
// string; otherwise Number is stored.
struct TDefault
{
    const char *Module;
    const char *Key;
    char Type;
    int Number;
    const char *Text;
};

// The plug-in's defaults of what the Miranda view reads.
const TDefault PluginDefaults[] = {
    { "CList", "MinRowHeight", 'w', 16, nullptr },
    { "CList", "RowBorder", 'w', 1, nullptr },
    { "CList", "VariableRowHeight", 'b', 1, nullptr },
    { "CList", "AlignLeftItemsToLeft", 'b', 1, nullptr },
    { "CList", "AlignRightItemsToRight", 'b', 1, nullptr },
    { "CList", "HideGroupsIcon", 'b', 0, nullptr },
    { "CList", "AlignGroupCaptions", 'b', 0, nullptr },
    { "CList", "RowPos0", 'w', 0, nullptr },
    { "CList", "RowPos1", 'w', 1, nullptr },
    { "CList", "RowPos2", 'w', 2, nullptr },
    { "CList", "RowPos3", 'w', 4, nullptr },
    { "CList", "RowPos4", 'w', 3, nullptr },
    { "CList", "AvatarsShow", 'b', 0, nullptr },
    { "CList", "AvatarsSize", 'w', 24, nullptr },
    { "CList", "AvatarsWidth", 'w', 24, nullptr },
    { "CList", "AvatarsDrawBorders", 'b', 0, nullptr },
    { "CList", "AvatarsRoundCorners", 'b', 0, nullptr },
    { "CList", "AvatarsDrawOverlay", 'b', 0, nullptr },
    { "CList", "AvatarsIgnoreSizeForRow", 'b', 0, nullptr },
    { "CList", "IconHideOnAvatar", 'b', 0, nullptr },
    { "CList", "IconDrawOnAvatarSpace", 'b', 0, nullptr },
    { "CList", "IconIgnoreSizeForRownHeight", 'b', 0, nullptr },
    { "CList", "ContactTimeShow", 'b', 0, nullptr },
    { "CList", "TextRTL", 'b', 0, nullptr },
    { "CList", "TextAlignToRight", 'b', 0, nullptr },
    { "CList", "TrimText", 'b', 1, nullptr },
    { "CList", "SecondLineShow", 'b', 0, nullptr },
    { "CList", "SecondLineTopSpace", 'w', 2, nullptr },
    { "CList", "SecondLineType", 'b', 2, nullptr },
    { "CList", "ThirdLineShow", 'b', 0, nullptr },
    { "CList", "ThirdLineTopSpace", 'w', 2, nullptr },
    { "CList", "ThirdLineType", 'b', 2, nullptr },
    { "CLC", "LeftMargin", 'b', 0, nullptr },
    { "CLC", "RightMargin", 'b', 2, nullptr },
    { "CLC", "TopMargin", 'b', 0, nullptr },
    { "CLC", "BottomMargin", 'b', 0, nullptr },
    { "CLC", "GroupIndent", 'b', 5, nullptr },
    { "CLC", "SubIndent", 'b', 5, nullptr },
    { "CLC", "ExStyle", 'd', 0xDA, nullptr },
    { "CLC", "HiLightMode", 'b', 1, nullptr },
    { "CLC", "GammaCorrect", 'b', 1, nullptr },
    { "CLC", "ShowIdle", 'b', 1, nullptr },
    { "CLC", "MetaIgnoreEmptyExtra", 'b', 1, nullptr },
    { "CLC", "MetaExpanding", 'b', 1, nullptr },
    { "CLC", "BlendInActiveState", 'b', 0, nullptr },
    { "CLC", "Blend25%", 'b', 0, nullptr },
    { "CLC", "CompactMode", 'b', 0, nullptr },
    { "CLC", "SelTextColour", 'd', 0x800000, nullptr }, // RGB(0,0,128) as 0x00BBGGRR
    { "CLC", "HotTextColour", 'd', 0xFF0000, nullptr }, // RGB(0,0,255)
    { "CLC", "QuickSearchColour", 'd', 0x00FFFF, nullptr },
    { "ModernSkin", "SpaceBeforeGroup", 'w', 0, nullptr },
    { "CLUI", "LeftClientMargin", 'b', 0, nullptr },
    { "CLUI", "TopClientMargin", 'b', 0, nullptr },
    { "CLUI", "RightClientMargin", 'b', 0, nullptr },
    { "CLUI", "BottomClientMargin", 'b', 0, nullptr },
    { "CLUI", "ShowSBar", 'b', 1, nullptr },
    { "CLUI", "SBarShow", 'b', 3, nullptr },
    { "CLUI", "Align", 'b', 0, nullptr },
    { "CLUI", "VAlign", 'b', 1, nullptr },
    { "CLUIFrames", "GapBetweenFrames", 'd', 1, nullptr },
    { "CLUIFrames", "GapBetweenTitleBar", 'd', 1, nullptr },
    { "ModernData", "EnableLayering", 'b', 1, nullptr },
};

// A later line of the same key replaces the earlier one (one setting).
template<typename T, typename Same> void ReplaceOrAppend(QList<T> &list, const T &item, Same same)
{
    // A linear search; a replacement takes the earlier item's position, so items stay in
    // first-appearance order until a later sort.
    for (T &known : list)
        if (same(known)) {
            known = item;
            return;
        }
    list << item;
}

QStringList SplitFields(const QString &value, bool trim)
{
    // Only fonts and texts trim their fields. Glyphs and buttons keep blanks, which PluginAtoI
    // skips in numbers but which stay in names, kinds and file names.
    QStringList fields = value.split(u',');
    if (trim)
        for (QString &field : fields)
            field = field.trimmed();
    return fields;
}

QString Field(const QStringList &fields, int i)
{
    // A missing field reads as empty, and PluginAtoI turns that into 0, so a short line gives
    // zeros instead of failing.
    return i < fields.size() ? fields.at(i) : QString();
}

void ReadGlyph(const QString &key, const QString &value, int line, TPluginSkin &skin)
{
    // Fields records how many fields were written and ExpectedFields how many the kind uses, so a
    // caller can compare the two. Example: "Glyph,Image,a.png,X,1,2,3,4,255" has 9 fields and
    // gives File a.png, Fit X, margins 1,2,3,4 and alpha 255.
    const QStringList f = SplitFields(value, false);
    // QString::split always returns at least one element, so first() exists even for an empty
    // value.
    if (f.first().compare(QLatin1String("Glyph"), Qt::CaseInsensitive) != 0)
        return; // not created: selectors naming it find nothing
    TPluginGlyph glyph;
    glyph.Name = key;
    glyph.Line = line;
    glyph.Fields = int(f.size());
    const QString kind = Field(f, 1);
    // Reads Fit from the given field, then left, top, right, bottom and alpha from the five fields
    // after it.
    auto margins = [&](int at) {
        glyph.Fit = Field(f, at);
        glyph.L = PluginAtoI(Field(f, at + 1));
        glyph.T = PluginAtoI(Field(f, at + 2));
        glyph.R = PluginAtoI(Field(f, at + 3));
        glyph.B = PluginAtoI(Field(f, at + 4));
        glyph.Alpha = PluginAtoI(Field(f, at + 5));
    };
    if (kind.compare(QLatin1String("Solid"), Qt::CaseInsensitive) == 0) {
        glyph.Kind = TPluginGlyph::Solid;
        glyph.ExpectedFields = 6;
        // Each channel is clamped to 0..255: "300" gives 255 and "-5" gives 0.
        glyph.Colour = QColor(std::clamp(PluginAtoI(Field(f, 2)), 0, 255),
                              std::clamp(PluginAtoI(Field(f, 3)), 0, 255),
                              std::clamp(PluginAtoI(Field(f, 4)), 0, 255));
        glyph.Alpha = PluginAtoI(Field(f, 5));
    } else if (kind.compare(QLatin1String("Image"), Qt::CaseInsensitive) == 0) {
        glyph.Kind = TPluginGlyph::Image;
        glyph.ExpectedFields = 9;
        glyph.File = Field(f, 2);
        margins(3);
    } else if (kind.compare(QLatin1String("Fragment"), Qt::CaseInsensitive) == 0) {
        glyph.Kind = TPluginGlyph::Fragment;
        glyph.ExpectedFields = 13;
        glyph.File = Field(f, 2);
        // Fields 3 to 6 go to QRect as x, y, width and height, not as two corners.
        glyph.Part = QRect(PluginAtoI(Field(f, 3)),
                           PluginAtoI(Field(f, 4)),
                           PluginAtoI(Field(f, 5)),
                           PluginAtoI(Field(f, 6)));
        margins(7);
    } else {
        // An unknown kind is still stored, as Skip, so GlyphFor finds it but returns nullptr. A
        // value whose first field is not "Glyph" is not stored at all.
        glyph.Kind = TPluginGlyph::Skip;
    }
    // Applied after every kind; a Skip glyph keeps its default alpha.
    glyph.Alpha = std::clamp(glyph.Alpha, 0, 255);
    skin.Glyphs.insert(key, glyph);
}

void ReadFont(const QString &key, const QString &value, int line, TPluginSkin &skin)
{
    const QStringList f = SplitFields(value, true);
    TPluginFont font;
    font.Id = key;
    font.Face = Field(f, 0);
    font.Size = PluginAtoI(Field(f, 1));
    const QString style = Field(f, 2).toUpper();
    // The style letters count by position after upper-casing: "biu" sets all three, "-I" sets only
    // italic. Fonts live in a hash, so a repeated key replaces the earlier font.
    font.Bold = style.size() > 0 && style[0] == u'B';
    font.Italic = style.size() > 1 && style[1] == u'I';
    font.Underline = style.size() > 2 && style[2] == u'U';
    font.Line = line;
    skin.Fonts.insert(key, font);
}

void ReadText(const QString &key, const QString &value, int line, TPluginSkin &skin)
{
    const QStringList f = SplitFields(value, true);
    TPluginText text;
    text.Key = key;
    text.Glyph = Field(f, 0);
    text.L = PluginAtoI(Field(f, 1));
    text.T = PluginAtoI(Field(f, 2));
    text.R = PluginAtoI(Field(f, 3));
    text.B = PluginAtoI(Field(f, 4));
    text.Anchors = Field(f, 5).toUpper();
    text.Font = Field(f, 6);
    text.ColourText = Field(f, 7);
    // The ninth field (index 8) is never read; the text comes from the tenth.
    text.Text = Field(f, 9);
    text.Line = line;
    ReplaceOrAppend(
        skin.Texts, text, [&key](const TPluginText &known) { return known.Key == key; });
}

void ReadButton(const QString &key, const QString &value, int line, TPluginSkin &skin)
{
    const QStringList f = SplitFields(value, false);
    TPluginButton button;
    // The key's first character, the "#", is dropped. For "Switch" buttons, fields 2 and 3 hold
    // the setting key and its default, so the geometry starts at field 4 instead of field 2.
    button.Id = key.mid(1);
    button.Line = line;
    button.Switch = Field(f, 0).compare(QLatin1String("Switch"), Qt::CaseInsensitive) == 0;
    const int at = button.Switch ? 4 : 2;
    if (button.Switch) {
        button.SettingKey = Field(f, 2);
        button.Default = Field(f, 3);
    }
    button.L = PluginAtoI(Field(f, at));
    button.T = PluginAtoI(Field(f, at + 1));
    button.R = PluginAtoI(Field(f, at + 2));
    button.B = PluginAtoI(Field(f, at + 3));
    button.Anchors = Field(f, at + 4);
    button.MinWidth = PluginAtoI(Field(f, at + 5));
    button.MinHeight = PluginAtoI(Field(f, at + 6));
    button.Hint = Field(f, at + 7);
    ReplaceOrAppend(skin.Buttons, button, [&button](const TPluginButton &known) {
        return known.Id == button.Id;
    });
}

void ReadModernSkinKey(const QString &key, const QString &typed, int line, TPluginSkin &skin)
{
    // Read never passes an empty key, so at(0) exists.
    const QChar first = key.at(0);
    const bool object
        = first == u'$' || first == u'@' || first == u't' || first == u'f' || first == u'#';
    // Only object keys whose value is typed 's' go to the object readers. Any other key in this
    // section, including an object key with a number type, becomes a typed setting under
    // "ModernSkin".
    if (!object || !typed.startsWith(u's')) {
        skin.Settings.SetTyped(QStringLiteral("ModernSkin"), key, typed);
        return;
    }
    const QString value = typed.mid(1);
    if (first == u'$') {
        // Every "$" key is recorded lower-cased, even "$_HEADER_" and values ReadGlyph rejects, so
        // GlyphKeys lists every glyph name the file declares.
        skin.GlyphKeys.insert(key.toLower());
        if (key != QLatin1String("$_HEADER_"))
            ReadGlyph(key, value, line, skin);
    } else if (first == u'@') {
        skin.Selectors.Add(key, value, line);
    } else if (first == u'f') {
        ReadFont(key, value, line, skin);
    } else if (first == u't') {
        ReadText(key, value, line, skin);
    } else {
        ReadButton(key, value, line, skin);
    }
}

// Scales a 0-based edge by an anchor letter: from the far edge, the middle
// or the near edge of a span.
int Anchored(QChar letter, QChar far, int offset, int span)
{
    // With a span of 200, 'R' and offset -20 give 180, 'C' and -8 give 92, and any other letter
    // with 5 gives 5.
    if (letter == far)
        return span + offset;
    if (letter == u'C')
        return span / 2 + offset;
    return offset;
}

TPluginSkin &Finished(TPluginSkin &skin)
{
    // Read calls this on both of its exits, so selectors and texts are always ordered before any
    // lookup.
    skin.Selectors.Sort();
    // Texts on one glyph are drawn by ascending key.
    std::stable_sort(skin.Texts.begin(), skin.Texts.end(), [](const auto &a, const auto &b) {
        return a.Key < b.Key;
    });
    return skin;
}

} // namespace

TPluginSettings TPluginSettings::Defaults()
{
    // Numbers and strings are stored with the same type letters SetTyped uses, so Int and Text
    // read defaults and file values alike.
    TPluginSettings settings;
    for (const TDefault &d : PluginDefaults)
        settings.Set(QLatin1String(d.Module),
                     QLatin1String(d.Key),
                     { QChar::fromLatin1(d.Type),
                       d.Text ? QVariant(QString::fromLatin1(d.Text)) : QVariant(d.Number) });
    // List fonts: Arial, 11-px character height, black; the exceptions below.
    for (int n = 0; n <= 23; ++n) {
        const QString font = QStringLiteral("Font%1").arg(n);
        settings.Set(QStringLiteral("CLC"),
                     font + QStringLiteral("Name"),
                     { u's', QStringLiteral("Arial") });
        // Fonts 8, 9 and 18 get the smaller height; 4 and 19 get style 1, and font 2 gets grey.
        const bool small = n == 8 || n == 9 || n == 18;
        settings.Set(
            QStringLiteral("CLC"), font + QStringLiteral("Size"), { u'b', small ? -8 : -11 });
        settings.Set(QStringLiteral("CLC"),
                     font + QStringLiteral("Sty"),
                     { u'b', n == 4 || n == 19 ? 1 : 0 });
        settings.Set(
            QStringLiteral("CLC"), font + QStringLiteral("Col"), { u'd', n == 2 ? 0x808080 : 0 });
    }
    return settings;
}

void TPluginSettings::Set(const QString &module, const QString &key, const TPluginValue &value)
{
    // Replaces any earlier value under the same key, whatever its case or type.
    m_values.insert(SettingKey(module, key), value);
}

// The first character is the type. Traces: "b300" is stored as a byte, so 300 wraps to 44. "w-1"
// becomes 65535. "d" keeps the full int, and "s" keeps the rest as text. An empty value or any
// other letter returns false and stores nothing.
bool TPluginSettings::SetTyped(const QString &module, const QString &key, const QString &typed)
{
    if (typed.isEmpty())
        return false;
    const QChar type = typed.at(0);
    const QString rest = typed.mid(1);
    if (type == u's') {
        Set(module, key, { type, rest });
        return true;
    }
    if (type != u'b' && type != u'w' && type != u'd')
        return false;
    int number = PluginAtoI(rest);
    // Stored in a byte or word of the settings database.
    if (type == u'b')
        number = quint8(number);
    else if (type == u'w')
        number = quint16(number);
    Set(module, key, { type, number });
    return true;
}

bool TPluginSettings::Has(const QString &module, const QString &key) const
{
    return m_values.contains(SettingKey(module, key));
}

int TPluginSettings::Int(const QString &module, const QString &key, int fallback) const
{
    const auto found = m_values.constFind(SettingKey(module, key));
    // A missing setting, or one stored as a string, gives the fallback rather than converting
    // text.
    if (found == m_values.constEnd() || found->Type == u's')
        return fallback;
    return found->Value.toInt();
}

QString
TPluginSettings::Text(const QString &module, const QString &key, const QString &fallback) const
{
    const auto found = m_values.constFind(SettingKey(module, key));
    // Only a string-typed setting is returned; a missing or number-typed setting gives the
    // fallback.
    if (found == m_values.constEnd() || found->Type != u's')
        return fallback;
    return found->Value.toString();
}

QColor TPluginText::DrawnColour(const QString &colourText)
{
    // Reads at most nine characters, skips a leading "0x", and takes hex digits up to the first
    // non-hex one, as 0xAARRGGBB. Example: "102030" has alpha 0 and gives RGB 10,20,30 in hex, and
    // "FF102030" gives the same colour. Any alpha other than 00 or FF gives an invalid QColor.
    QString text = colourText.left(9);
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        text = text.mid(2);
    quint32 value = 0;
    for (const QChar c : std::as_const(text)) {
        const int digit = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
        if (digit < 0)
            break;
        value = value * 16 + quint32(digit);
    }
    const quint32 alpha = value >> 24;
    if (alpha != 0 && alpha != 0xFF)
        return QColor();
    return QColor((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

QRect TPluginButton::Place(const QSize &window) const
{
    // A window smaller than either minimum hides the button by returning an empty rectangle.
    if (window.width() < MinWidth || window.height() < MinHeight)
        return QRect();
    // Only upper-case letters count here.
    auto letter = [this](int i) { return i < Anchors.size() ? Anchors.at(i) : QChar(u'-'); };
    // Anchor letters 0 to 3 place left, top, right and bottom, and a missing letter counts as '-',
    // the near edge. Example: a 200x100 window with L=-20, T=4, R=-4, B=20 and anchors "RTRT"
    // gives left 180, top 4, right 196, bottom 20, a 16x16 button at (180,4).
    const int left = Anchored(letter(0), u'R', L, window.width());
    const int top = Anchored(letter(1), u'B', T, window.height());
    const int right = Anchored(letter(2), u'R', R, window.width());
    const int bottom = Anchored(letter(3), u'B', B, window.height());
    // A zero or negative width or height is not drawn.
    if (right <= left || bottom <= top)
        return QRect();
    // Right and bottom are exclusive edges, so the rectangle's width is exactly right minus left.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

TPluginSkin TPluginSkin::Read(const QStringList &fileLines)
{
    TPluginSkin skin;
    QString section;
    bool inSection = false;
    int lineNumber = 0;
    // Lines are numbered from 1. Each piece of a long line gets its physical line's number: a
    // 1200-character line is read as pieces from 0, 511 and 1022, and all three share one number.
    for (const QString &physical : fileLines) {
        ++lineNumber;
        // A longer line is read in pieces, each a line of its own.
        for (qsizetype from = 0; from == 0 || from < physical.size(); from += ReadPiece) {
            QStringView line = QStringView(physical).mid(from, ReadPiece);
            while (!line.isEmpty() && (line.front() == u' ' || line.front() == u'\t'))
                line = line.mid(1);
            if (line.isEmpty() || line.front() == u';')
                continue;
            if (line.front() == u'[') {
                const qsizetype close = line.indexOf(u']');
                // What was read so far is still sorted and returned; every line after the unclosed
                // "[" is ignored.
                if (close < 0)
                    return Finished(skin); // the plug-in stops reading here
                // Text after "]" is ignored, and the name is compared below with its case as
                // written.
                section = line.mid(1, close - 1).toString();
                inSection = true;
                continue;
            }
            const qsizetype eq = line.indexOf(u'=');
            // Lines before the first section, lines without "=", and lines starting with "=" are
            // skipped.
            if (!inSection || eq <= 0)
                continue;
            QString key = line.left(eq).toString();
            while (!key.isEmpty() && (key.back() == u' ' || key.back() == u'\t'))
                key.chop(1);
            // The value loses all surrounding whitespace, while the key loses only trailing
            // blanks; its leading ones were removed with the line's.
            const QString value = line.mid(eq + 1).trimmed().toString();
            if (key.isEmpty())
                continue;
            if (section == QLatin1String("Skin_Description_Section")) {
                if (key == QLatin1String("SkinFolder"))
                    skin.SkinFolder = value;
            } else if (section == QLatin1String("ModernSkin")) {
                ReadModernSkinKey(key, value, lineNumber, skin);
            } else {
                skin.Settings.SetTyped(section, key, value);
            }
        }
    }
    return Finished(skin);
}

const TPluginGlyph *TPluginSkin::GlyphFor(const TPluginMask &request, int *winner) const
{
    // The winner index is reported even when no glyph follows, so a caller can tell "no selector"
    // (-1) from "a selector with no usable glyph". The returned pointer points into Glyphs and
    // lasts only while that hash is unchanged.
    const int index = Selectors.Find(request);
    if (winner)
        *winner = index;
    if (index < 0)
        return nullptr;
    // The object name is looked up exactly as written, so the lookup is case-sensitive, unlike the
    // lower-cased GlyphKeys.
    const auto found = Glyphs.constFind(Selectors.Selectors().at(index).Object);
    if (found == Glyphs.constEnd() || found->Kind == TPluginGlyph::Skip)
        return nullptr;
    return &*found;
}

QString TPluginSkin::WinnerLabel(const TPluginMask &request) const
{
    return WinnerLabel(Selectors.Find(request));
}

QString TPluginSkin::WinnerLabel(int winner) const
{
    // The winner must be -1 or an index into Selectors(); no other negative value is checked.
    return winner < 0 ? QStringLiteral("nothing matches") : Selectors.Selectors().at(winner).Label();
}
