#include "platform/core/BoundedJson.h"

namespace bramblet::BoundedJson {

using json = nlohmann::json;

namespace {
struct TooDeep {};
}  // namespace

json parse(std::string_view bytes, int maxDepth) {
  auto limitDepth = [maxDepth](int depth, json::parse_event_t event, json&) {
    const bool opens =
        event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
    if (opens && depth >= maxDepth) throw TooDeep{};
    return true;
  };
  try {
    return json::parse(bytes, limitDepth, false);
  } catch (const TooDeep&) {
    return json(json::value_t::discarded);
  }
}

}  // namespace bramblet::BoundedJson
