#include "app/autoplay/shop_prices.h"

namespace app {

namespace {

// A trip home from the far locations takes about a minute: one parameter level is not worth it.
constexpr float kParameterBasket = 2;

}  // namespace

bool CanAffordSword(const Vornel::GameView& view) {
    return view.prices.nextSword && view.record.money >= *view.prices.nextSword;
}

bool CanAffordParameter(const Vornel::GameView& view) {
    return view.prices.cheapestParameter && view.record.money >= *view.prices.cheapestParameter;
}

bool WorthTheWalkHome(const Vornel::GameView& view) {
    if (view.record.girlRescued && CanAffordSword(view)) return true;
    return view.record.masterRescued && view.prices.cheapestParameter &&
           view.record.money >= *view.prices.cheapestParameter * kParameterBasket;
}

}  // namespace app
