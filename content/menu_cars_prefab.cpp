/*
 * Builds a caption and a line of car names on the main panel, leaves the group inactive, and hands
 * it to a MenuCars component on a separate object.
 */
#include "content/menu_cars_prefab.hpp"

#include "content/car_bodies.hpp"
#include "content/ui_kit.hpp"
#include "game/garage/MenuCars.hpp"

namespace qv {

void addMenuCars(Scene& s, GameObject& mainPanel) {
    GameObject& cars = ui::group(s, mainPanel, "GarageCars", {{0.79f, 0.34f}, {0, 0}, {360, 80}});
    std::string names;
    // Gives the names of cars 2 to 5, with two spaces between neighbours and none in front.
    for (int car = 2; car <= 5; ++car) names += (car > 2 ? "  " : "") + carBody(car).name;
    ui::label(s, cars, "Caption", "NEW IN THE GARAGE", {{0.5f, 0.72f}, {0, 0}, {360, 34}}, 24,
              {1, 0.75f, 0.15f, 1});
    ui::label(s, cars, "Names", names, {{0.5f, 0.25f}, {0, 0}, {360, 30}}, 18,
              {0.8f, 0.85f, 0.95f, 1});
    cars.setActive(false);
    s.create("MenuCars", &mainPanel).add<MenuCars>().Cars = &cars;
}

}  // namespace qv
