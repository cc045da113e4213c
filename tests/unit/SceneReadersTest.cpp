// Attribute readers, the nesting guard in front of the XML parser, and the
// input-to-camera-man conversion: all without a window.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <climits>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "scene/CDotScene.h"
#include "scene/CameraManInput.h"
#include "scene/SceneReaders.h"

using namespace Mossden;

namespace {

// Builds a bare element 'e' and sets attribute v only for a non-null value, so null stands for an
// absent attribute and "" for an empty one.
TiXmlElement withAttribute(const char* value) {
    TiXmlElement element("e");
    if (value) element.SetAttribute("v", value);
    return element;
}

// Element depth of a parsed document, walked without recursion.
int treeDepth(const TiXmlDocument& document) {
    int deepest = 0;
    // Each entry pairs an element with its depth, top-level elements being 1. The order in which
    // elements come off the stack does not matter, since only the deepest is kept.
    std::vector<std::pair<const TiXmlElement*, int>> stack;
    for (const TiXmlElement* e = document.FirstChildElement(); e; e = e->NextSiblingElement())
        stack.push_back({e, 1});
    while (!stack.empty()) {
        auto [element, depth] = stack.back();
        stack.pop_back();
        deepest = std::max(deepest, depth);
        for (const TiXmlElement* c = element->FirstChildElement(); c; c = c->NextSiblingElement())
            stack.push_back({c, depth + 1});
    }
    return deepest;
}

}  // namespace

TEST(SceneReaders, ConvertLikeTheEngine) {
    struct Case {
        const char* text;  // null: attribute absent
        std::string asString;
        int asInt;
        float asReal;
        bool asBool;
    };
    // Integers take the leading digits, so 12.9 and 1.75 give 12 and 1, and 1e3 gives 1. Reals
    // read the whole number, including an exponent. Only 'true' and 'True' read as true.
    // Unreadable or absent text gives 0, an empty string or false.
    const Case cases[] = {
        {nullptr, "", 0, 0, false},
        {"", "", 0, 0, false},
        {"12.9", "12.9", 12, 12.9f, false},
        {"-3", "-3", -3, -3, false},
        {"1.75", "1.75", 1, 1.75f, false},
        {"abc", "abc", 0, 0, false},
        {"1e3", "1e3", 1, 1000, false},
        {"true", "true", 0, 0, true},
        {"True", "True", 0, 0, true},
        {"TRUE", "TRUE", 0, 0, false},
        {"1", "1", 1, 1, false},
        {"yes", "yes", 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(absent)");
        const TiXmlElement element = withAttribute(c.text);
        EXPECT_EQ(readStringAttribute("v", &element), c.asString);
        EXPECT_EQ(readIntAttribute("v", &element), c.asInt);
        EXPECT_FLOAT_EQ(readRealAttribute("v", &element), c.asReal);
        EXPECT_EQ(readBoolAttribute("v", &element), c.asBool);
    }
    // A null element reads like one without the attribute.
    EXPECT_EQ(readStringAttribute("v", nullptr), "");
    EXPECT_EQ(readIntAttribute("v", nullptr), 0);
    EXPECT_EQ(readRealAttribute("v", nullptr), 0);
    EXPECT_FALSE(readBoolAttribute("v", nullptr));
}

TEST(SceneReaders, NestingDepthOfKnownTexts) {
    // Quoted '>' and '/>', comments and CDATA open nothing, and declarations, doctypes and other
    // '<!' markup add no level. '<a/ >' is not taken as self-closing, so it counts a level.
    const std::pair<std::string, int> cases[] = {
        {"", 0},
        {"<a/>", 1},
        {"<a><b/><c><d></d></c></a>", 3},
        {"<a x='>' y=\"/>\"><b/></a>", 2},
        {"<a><!-- <b><c><d> --><![CDATA[<e><f>]]></a>", 1},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a><b/></a>", 2},
        {"<!DOCTYPE scene><a><!x><b></b></a>", 2},
        {"< a><b></b>", 1},          // "< " starts no element
        {"<a><b><c>", 3},            // never closed
        {"</a></a><a><b/></a>", 2},  // stray closers do not go below zero
        {"<a/ ><b>", 2},
    };
    for (const auto& [text, depth] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(xmlNestingDepth(text), depth);
    }
    // Declarations the parser might end elsewhere are refused outright.
    EXPECT_EQ(xmlNestingDepth("<?xml version=\"1 0\"?><a/>"), INT_MAX);
    EXPECT_EQ(xmlNestingDepth("<?xml version=\"><a>\"?>"), INT_MAX);
    EXPECT_EQ(xmlNestingDepth("<?xml version=\"1.0?>"), INT_MAX);
}

// The guard must never count fewer levels than the parser builds, whatever
// the text: random documents made of every kind of markup, then damaged.
TEST(SceneReaders, NestingDepthNeverBelowTheParsersDepth) {
    // A fixed seed gives the same 4000 documents on every run, so a failure can be repeated.
    std::mt19937 random(77u);
    // The pieces mix sound and broken markup: lone quotes, brackets, slashes and equals signs, and
    // quoted values holding '>' or '/>'. These are the places where a counter could lose track of
    // where an element ends.
    const std::vector<std::string> pieces = {"<n>",
                                             "</n>",
                                             "<n a='1'>",
                                             "<n a=\"x>y\">",
                                             "<n/>",
                                             "<n a='/>'/>",
                                             "text",
                                             "<!-- <n> -->",
                                             "<![CDATA[<n>]]>",
                                             "<!x>",
                                             "<?xml version=\"1.0\"?>",
                                             "<?pi <n> ?>",
                                             "< n>",
                                             "<_n>",
                                             "\xc3\xa9",
                                             "<n a=b>",
                                             "<n\n>",
                                             "</ n>",
                                             "<n a='1' b=\"2\" />",
                                             "<",
                                             ">",
                                             "'",
                                             "\"",
                                             "/",
                                             "="};
    int parsed = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string text = "<root>";
        // Each document has 1 to 40 pieces. Then as many closers are each added with even chance,
        // so many documents are unbalanced and TinyXML rejects them.
        const int count = 1 + static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
        for (int i = 0; i < count; ++i)
            if (random() % 2) text += "</n>";
        text += "</root>";
        TiXmlDocument document;
        document.Parse(text.c_str());
        // Only texts the parser accepts have a tree to compare against. The check after the loop
        // makes sure more than 100 of them did, so the test cannot pass on nothing.
        if (document.Error()) continue;
        ++parsed;
        EXPECT_GE(xmlNestingDepth(text), treeDepth(document)) << text;
    }
    EXPECT_GT(parsed, 100);
}

TEST(SceneReaders, MediaAreTheMeshesAndMaterialsTheFileNames) {
    TiXmlDocument doc;
    doc.Parse(R"(<scene><nodes>
        <node name="a"><entity name="a" meshFile="rock.mesh" materialName="Moss"/></node>
        <node name="b"><node name="c"><entity name="c" meshFile="rock.mesh"/></node>
            <entity name="b" meshFile="fern.mesh"/><entity name="empty" meshFile=""/></node>
        <node name="fog"><billboardSet materialName="Fog"/><billboardSet materialName="Fog"/></node>
        <node name="p"><particleSystem name="p" file="Trail"/></node>
        </nodes><config><skyBox materialName="Sky" distance="50000"/></config></scene>)");
    // Each mesh and material appears once, in document order, however deeply its element is
    // nested. The repeated rock.mesh and Fog are kept once, and the empty meshFile is left out.
    // The particle system's file is not listed, and the sky box under config adds Sky.
    const SceneMedia media = sceneMedia(doc.RootElement());
    EXPECT_EQ(media.meshes, (std::vector<std::string>{"rock.mesh", "fern.mesh"}));
    EXPECT_EQ(media.materials, (std::vector<std::string>{"Moss", "Fog", "Sky"}));
    // A null root gives empty lists.
    EXPECT_TRUE(sceneMedia(nullptr).meshes.empty());
}

TEST(SceneCameraManInput, KeyCodesFollowSdl) {
    // Letters, digits and space become their lower-case character codes, named keys their SDLK
    // values, and keys with no counterpart 0.
    const std::pair<Mossden::KeyCode, OgreBites::Keycode> cases[] = {
        {Mossden::KC_W, 'w'},
        {Mossden::KC_A, 'a'},
        {Mossden::KC_S, 's'},
        {Mossden::KC_D, 'd'},
        {Mossden::KC_Q, 'q'},
        {Mossden::KC_M, 'm'},
        {Mossden::KC_0, '0'},
        {Mossden::KC_SPACE, ' '},
        {Mossden::KC_ESCAPE, OgreBites::SDLK_ESCAPE},
        {Mossden::KC_UP, OgreBites::SDLK_UP},
        {Mossden::KC_DOWN, OgreBites::SDLK_DOWN},
        {Mossden::KC_LEFT, OgreBites::SDLK_LEFT},
        {Mossden::KC_RIGHT, OgreBites::SDLK_RIGHT},
        {Mossden::KC_PGUP, OgreBites::SDLK_PAGEUP},
        {Mossden::KC_PGDOWN, OgreBites::SDLK_PAGEDOWN},
        {Mossden::KC_LSHIFT, OgreBites::SDLK_LSHIFT},
        {Mossden::KC_F1, OgreBites::SDLK_F1},
        {Mossden::KC_F12, OgreBites::SDLK_F12},
        {Mossden::KC_UNASSIGNED, 0},
        {Mossden::KC_MEDIASELECT, 0},
    };
    for (const auto& [ois, sdl] : cases) {
        SCOPED_TRACE(ois);
        EXPECT_EQ(bitesKeycode(ois), sdl);
    }
    // All 26 letters map to distinct lower-case letters.
    std::set<OgreBites::Keycode> letters;
    // Every code from 0 to 255 is tried, named or not. Only results in 'a'..'z' are kept, so the
    // set size counts the distinct letters reached.
    for (int code = 0; code < 256; ++code) {
        const OgreBites::Keycode key = bitesKeycode(static_cast<Mossden::KeyCode>(code));
        if (key >= 'a' && key <= 'z') letters.insert(key);
    }
    EXPECT_EQ(letters.size(), 26u);
}

TEST(SceneCameraManInput, MouseEventsCarryPositionsAndButtons) {
    Mossden::MouseState state;
    state.X.abs = 100;
    state.Y.abs = 50;
    state.X.rel = -3;
    state.Y.rel = 7;
    const Mossden::MouseEvent evt(nullptr, state);
    // Absolute positions become x and y, and relative ones become xrel and yrel.
    const OgreBites::MouseMotionEvent motion = bitesMotionEvent(evt);
    EXPECT_EQ(motion.type, OgreBites::MOUSEMOTION);
    EXPECT_EQ(motion.x, 100);
    EXPECT_EQ(motion.y, 50);
    EXPECT_EQ(motion.xrel, -3);
    EXPECT_EQ(motion.yrel, 7);
    const std::pair<Mossden::MouseButtonID, int> buttons[] = {
        {Mossden::MB_Left, OgreBites::BUTTON_LEFT},
        {Mossden::MB_Right, OgreBites::BUTTON_RIGHT},
        {Mossden::MB_Middle, OgreBites::BUTTON_MIDDLE}};
    // Each button event keeps the type it is given and the absolute position from the state.
    for (const auto& [ois, bites] : buttons) {
        const OgreBites::MouseButtonEvent b =
            bitesButtonEvent(OgreBites::MOUSEBUTTONDOWN, evt, ois);
        EXPECT_EQ(b.button, bites);
        EXPECT_EQ(b.type, OgreBites::MOUSEBUTTONDOWN);
        EXPECT_EQ(b.x, 100);
        EXPECT_EQ(b.y, 50);
    }
}
