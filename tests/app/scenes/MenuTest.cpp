// The menu drawn in the test's own process: the difficulty list opened over the folder panel.
#include "tests/app/GameWindow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/PointerEventData.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace {

using namespace engine;
using namespace windowtest;

// The colour most of an area shows, and how its other pixels stand out from it.
struct Reading {
    Pixel background;
    double bestContrast = 1.0; // of the pixel that stands out most
    int marks = 0;             // pixels standing out by a contrast of 3 or more
};

Reading read(const Picture& p, Area a) {
    std::map<std::tuple<int, int, int>, int> counts;
    for (int y = a.y0; y < a.y1; ++y) {
        for (int x = a.x0; x < a.x1; ++x) {
            Pixel px = p.at(x, y);
            ++counts[{px.r, px.g, px.b}];
        }
    }
    auto most = std::max_element(counts.begin(), counts.end(),
                                 [](const auto& l, const auto& r) { return l.second < r.second; });
    Reading reading{{std::get<0>(most->first), std::get<1>(most->first), std::get<2>(most->first)}};
    for (int y = a.y0; y < a.y1; ++y) {
        for (int x = a.x0; x < a.x1; ++x) {
            double c = contrast(p.at(x, y), reading.background);
            reading.bestContrast = std::max(reading.bestContrast, c);
            reading.marks += c >= 3.0;
        }
    }
    return reading;
}

// Every row of the opened list reads as the caption does: its text stands out from its own
// background by at least 4.5 to 1, whether the row is plain, the chosen one or under the pointer;
// and the three states look different.
TEST(Menu, EveryRowOfTheDifficultyListReadsInEveryState) {
    GameWindow w;
    if (!w.open("EscenaMenu", 1280, 720)) GTEST_SKIP() << "no Xvfb to draw on";
    Dropdown* list = nullptr; // the difficulty list: the menu has a language list too
    for (Dropdown* each : w.game->runtime.findObjectsOfType<Dropdown>(true))
        if (each->gameObject().name() == "Dificultad") list = each;
    ASSERT_TRUE(list);
    list->transform().parent()->gameObject().setActive(true); // the folder panel it sits on
    w.draw();
    list->show();
    ASSERT_TRUE(list->isExpanded());
    GameObject* rows = w.game->runtime.find("Dropdown List");
    ASSERT_TRUE(rows);
    const int chosen = list->value(), hovered = (chosen + 2) % int(list->options.size());
    PointerEventData pointer;
    rows->transform().children()[std::size_t(hovered)]->gameObject().getComponent<Button>()->onPointerEnter(
        pointer);
    Picture shot = w.draw(2);

    std::vector<Reading> readings;
    for (Transform* row : rows->transform().children()) {
        Reading r = read(shot, w.areaOf(*row->gameObject().getComponent<RectTransform>()));
        const std::string& name = row->gameObject().name();
        EXPECT_GE(r.bestContrast, 4.5) << name;
        EXPECT_GT(r.marks, 40) << name << ": too little text";
        readings.push_back(r);
    }
    ASSERT_EQ(readings.size(), list->options.size());
    const int plain = (chosen + 1) % int(list->options.size());
    auto differ = [](Pixel a, Pixel b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 20;
    };
    EXPECT_TRUE(differ(readings[std::size_t(chosen)].background, readings[std::size_t(plain)].background));
    EXPECT_TRUE(differ(readings[std::size_t(hovered)].background, readings[std::size_t(plain)].background));
    EXPECT_TRUE(differ(readings[std::size_t(hovered)].background, readings[std::size_t(chosen)].background));
}

} // namespace
