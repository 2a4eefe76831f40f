/*
 * Turns a JSON cards file into a list of adverts, all or nothing: the first unusable entry throws,
 * so a caller that gets a list gets at least one card. Load checks the structure and walks the
 * entries, and Text fetches each string key.
 */
#include "kits/adsdk/HouseAdCard.h"

#include "platform/core/DataError.h"
#include "platform/core/JsonFile.h"

namespace sr {

namespace {

// An optional key may be absent and then yields the fallback, but one that is present with another
// type, null included, still throws.
std::string Text(const nlohmann::json& card, const char* key, const std::string& where, bool required,
                 const std::string& fallback = {}) {
    if (!card.contains(key)) {
        if (required) throw DataError(where + ": \"" + key + "\" is missing");
        return fallback;
    }
    if (!card.at(key).is_string()) throw DataError(where + ": \"" + key + "\" must be a text");
    return card.at(key).get<std::string>();
}

}  // namespace

std::vector<HouseAdCard> HouseAdCard::Load(const std::filesystem::path& file, const std::string& displayPath) {
    nlohmann::json doc = ReadJsonFile(file, displayPath);
    // An empty list is refused because HouseAds::NextCard divides by the number of cards.
    if (!doc.is_object() || !doc.contains("cards") || !doc.at("cards").is_array() || doc.at("cards").empty())
        throw DataError(displayPath + ": needs a non-empty list \"cards\"");
    std::vector<HouseAdCard> cards;
    for (std::size_t i = 0; i < doc.at("cards").size(); ++i) {
        const nlohmann::json& entry = doc.at("cards").at(i);
        // Messages count from 0, so the first entry is "card 0".
        std::string where = displayPath + ": card " + std::to_string(i);
        if (!entry.is_object()) throw DataError(where + ": must be an object");
        HouseAdCard card;
        card.title = Text(entry, "title", where, true);
        card.text = Text(entry, "text", where, true);
        // The member's own initial value is the fallback, which keeps the default in one place.
        card.icon = Text(entry, "icon", where, false, card.icon);
        if (entry.contains("color")) {
            const nlohmann::json& c = entry.at("color");
            if (!c.is_array() || c.size() != 3 || !c[0].is_number() || !c[1].is_number() || !c[2].is_number())
                throw DataError(where + ": \"color\" must be [r, g, b] in 0..1");
            card.color = {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), 1};
        }
        cards.push_back(std::move(card));
    }
    return cards;
}

}  // namespace sr
