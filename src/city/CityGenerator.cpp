/*
 * Turns a scene's generator entry into JSON: the layout file it names is read, parsed with every
 * check, then handed to the builder for one part.
 */
#include "city/CityGenerator.h"

#include "city/CityBuilder.h"
#include "city/LayoutReader.h"

namespace sr {

Json CityGenerator::Generate(const GeneratorContext& context) {
    const LayoutReader settings(context.settings(), context.fileName(), "generator");
    settings.Keys({"type", "layout", "part"});
    const std::string path = settings.Text("layout");
    // The words follow the order of CityBuilder::Part, because the chosen index is cast to it.
    const auto part =
        static_cast<CityBuilder::Part>(settings.Choice("part", {"city", "trafficNodes", "parkedCars"}, 0));
    const Json document = context.ReadJson(path);
    const CityBuilder builder(
        CityLayout::Parse(document, path, [&](std::string_view file) { return context.HasFile(file); }));
    return builder.Build(part);
}

}  // namespace sr
