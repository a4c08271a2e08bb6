/*
 * Reads a skin's lines the way the contact-list plug-in does, through TPluginSkin::Read, and
 * appends each mismatch found to `issues` with its line. The glyph objects are checked first:
 * their field counts, and a lower-case map of their names. Each selector is then checked for an
 * object that exists only in another letter case or as a "$" key that made no glyph. RequestShapes
 * and KeyMaybeMissing test each selector's conditions against the kinds of request that can reach
 * it. CheckTexts and CheckFontFaces look at text and font objects last.
 */
#include "contactlist/PluginViewCheck.h"

#include "contactlist/PluginSkin.h"
#include "contactlist/SelectorConditions.h"
#include "core/FontFamilies.h"
#include "i18n/LangConsts.h"

#include <QSet>

namespace {

// The kinds of request the plug-in makes (see its drawing code): the
// element type and ID they carry, the keys every such request has, and the
// keys some of them have.
struct TRequestShape
{
    QString Module;
    QString ID; // empty: any ID
    QString Type; // list rows: the row type
    // A condition on a key that is in neither Always nor Sometimes, and is not fixed by Module, ID
    // or Type, rules the shape out.
    QStringList Always;
    QStringList Sometimes;
};

// Twelve list-row shapes come first: six row types for each of the IDs "Row" and "Ovl". After them
// come one shape for each fixed module and ID the drawing code asks for, then the button and
// module-only shapes.
QList<TRequestShape> RequestShapes()
{
    const QStringList row = { "Module", "ID",  "Type",   "GroupPos", "Selected",
                              "Hot",    "Odd", "Indent", "Index",    "Name" };
    const QStringList contact = { "Protocol", "RootGroup", "Status", "HasAvatar", "Rate" };
    QList<TRequestShape> shapes;
    for (const char *id : { "Row", "Ovl" }) {
        const auto add = [&](const char *type, const QStringList &extra) {
            // For example, a "Contact" row always carries the ten row keys plus its five contact
            // keys, and carries "Group" only sometimes.
            shapes << TRequestShape { "CL", id, type, row + extra, { "Group" } };
        };
        add("Group", { "Open", "IsEmpty" });
        add("Contact", contact);
        add("MetaContact", QStringList { "Open" } + contact);
        add("SubContact", QStringList { "SubPos" } + contact);
        add("Divider", {});
        add("Info", {});
    }
    shapes << TRequestShape { "CL", "Background", {}, { "Module", "ID" }, { "Type" } };
    for (const char *id : { "Selection", "HotTracking", "GreyAlternate" })
        shapes << TRequestShape { "CL", id, {}, { "Module", "ID" }, {} };
    shapes << TRequestShape { "Main", "Background", {}, { "Module", "ID" }, { "Opt" } };
    for (const char *id : { "FrameCaption", "StatusBar", "EventArea", "MenuBar" })
        shapes << TRequestShape { "Main", id, {}, { "Module", "ID" }, {} };
    shapes << TRequestShape { "Main", "ScrollBar", {}, { "Module", "ID", "Frame", "Part" }, {} };
    for (const char *id : { "MainMenu", "StatusMenu" })
        shapes << TRequestShape { "Main", id, {}, { "Module", "ID", "Selected", "Hot" }, {} };
    shapes << TRequestShape { "ViewMode", "Background", {}, { "Module", "ID" }, {} };
    shapes << TRequestShape { "Bar", "ToolBar", {}, { "Module", "ID", "Part" }, {} };
    for (const char *id :
         { "ViewMode.Select", "ViewMode.Setup", "ViewMode.Clear", "Toolbar.MissingID" })
        shapes << TRequestShape {
            "Button", id, {}, { "Module", "ID", "Hovered", "Pressed", "Focused" }, {}
        };
    shapes << TRequestShape {
        "MButton", {}, {}, { "Module", "ID", "Down", "Focused", "Hovered" }, { "Value" }
    };
    for (const char *module : { "Contact List/Selection", "Contact List/HotTracking" })
        shapes << TRequestShape { module, {}, {}, { "Module" }, {} };
    return shapes;
}

// What the shape says about a key: its value (null when any value), or
// whether it has the key at all.
bool ShapeValue(const TRequestShape &shape, const QString &key, QString &value)
{
    // Only Module, ID and Type are ever fixed. True only when the shape fixes a non-empty value.
    // For the MButton shape, "ID" gives false with an empty value, so the caller treats ID as a
    // key that is present with any value.
    if (key == QLatin1String("Module"))
        value = shape.Module;
    else if (key == QLatin1String("ID"))
        value = shape.ID;
    else if (key == QLatin1String("Type"))
        value = shape.Type;
    else
        return false;
    return !value.isEmpty();
}

// The first "^" or wildcard condition of the mask on a key that a request
// reaching it may lack; empty when there is none.
QString KeyMaybeMissing(const TPluginMask &mask, const QList<TRequestShape> &shapes)
{
    // Every shape starts as able to reach the selector. Each condition then narrows the set.
    QList<const TRequestShape *> possible;
    for (const TRequestShape &shape : shapes)
        possible << &shape;
    for (const TPluginCondition &condition : mask.Conditions()) {
        const QString key = PluginNameText(condition.Name);
        // This check runs before the condition narrows the set: the requests that lack the key are
        // exactly the ones a "^" condition lets through.
        if (condition.NotEqual || condition.Wildcard) {
            for (const TRequestShape *shape : std::as_const(possible))
                if (!shape->Always.contains(key))
                    return key;
        }
        QList<const TRequestShape *> left;
        for (const TRequestShape *shape : std::as_const(possible)) {
            QString value;
            // A key with a fixed value keeps the shape only when the condition's test of that
            // value agrees with its "=" or "^" operator. For example, "Module=Main" keeps only the
            // Main shapes.
            if (ShapeValue(*shape, key, value)) {
                if (condition.Accepts(value) != condition.NotEqual)
                    left << shape;
            } else if (shape->Always.contains(key) || shape->Sometimes.contains(key)) {
                left << shape;
            }
        }
        possible = left;
        // Once no kind of request can reach the selector, no key can be missing from one.
        if (possible.isEmpty())
            return QString();
    }
    return QString();
}

// A text whose font object is not defined gets that one issue, and its colour is not checked.
void CheckTexts(const TPluginSkin &skin, QList<TSkinIssue> &issues)
{
    for (const TPluginText &text : skin.Texts) {
        if (!skin.Fonts.contains(text.Font)) {
            issues << TSkinIssue { text.Line, MsgCheckTextWithoutFont + text.Font };
            continue;
        }
        const QString colour = text.ColourText;
        // "0x" and eight digits make ten characters. The plug-in reads nine, so "0xFF112233" is
        // reported as cut.
        const bool prefixed = colour.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
        if (prefixed && colour.size() > 9)
            issues << TSkinIssue { text.Line, MsgCheckTextColourCut + colour };
        // An invalid colour from DrawnColour means the plug-in draws nothing for this text.
        if (!TPluginText::DrawnColour(colour).isValid())
            issues << TSkinIssue { text.Line, MsgCheckTextAlpha + colour };
    }
}

// Each font face that HasFoundrySuffix flags is reported once, on the font's own line.
void CheckFontFaces(const TPluginSkin &skin, QList<TSkinIssue> &issues)
{
    for (const TPluginFont &font : skin.Fonts)
        if (HasFoundrySuffix(font.Face))
            issues << TSkinIssue { font.Line, MsgCheckFontFoundry + font.Face };
}

} // namespace

void CheckPluginView(const QStringList &lines, QList<TSkinIssue> &issues)
{
    const TPluginSkin skin = TPluginSkin::Read(lines);
    const QList<TRequestShape> shapes = RequestShapes();
    // Lets a selector's object be found again when it differs from a created glyph only in letter
    // case.
    QHash<QString, QString> created; // lower-case name -> name, of created glyphs
    for (const TPluginGlyph &glyph : skin.Glyphs) {
        created.insert(glyph.Name.toLower(), glyph.Name);
        // An ExpectedFields of 0 means any count is accepted. Otherwise the message ends with the
        // two counts, e.g. "7 (9)" for seven fields where the kind has nine.
        if (glyph.ExpectedFields && glyph.Fields != glyph.ExpectedFields)
            issues << TSkinIssue {
                glyph.Line,
                MsgCheckGlyphFields
                    + QStringLiteral("%1 (%2)").arg(glyph.Fields).arg(glyph.ExpectedFields)
            };
    }
    for (const TPluginSelector &selector : skin.Selectors.Selectors()) {
        // A name no line defines in any letter case is reported by the
        // file's own checks; here what only the plug-in's reading loses.
        if (!skin.Glyphs.contains(selector.Object)
            && (created.contains(selector.Object.toLower())
                || skin.GlyphKeys.contains(selector.Object.toLower())))
            issues << TSkinIssue { selector.Line, MsgCheckObjectNotCreated + selector.Object };
        // An empty result means every condition is on a key that each reaching request has.
        const QString missing = KeyMaybeMissing(selector.Mask, shapes);
        if (missing.isEmpty())
            continue;
        // The message follows the kind of condition on that key: wildcard or "^".
        const TPluginCondition *condition = selector.Mask.Find(PluginName(missing));
        issues << TSkinIssue { selector.Line,
                               (condition && condition->Wildcard ? MsgCheckWildcardMissingKey
                                                                 : MsgCheckNotEqualMissingKey)
                                   + missing };
    }
    CheckTexts(skin, issues);
    CheckFontFaces(skin, issues);
}
