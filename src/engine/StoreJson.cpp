#include "engine/StoreJson.h"

namespace bramblet::StoreJson {

using json = nlohmann::json;

namespace {
struct TooDeep {};
}  // namespace

json parse(std::string_view bytes) {
  auto limitDepth = [](int depth, json::parse_event_t event, json&) {
    bool opens =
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

std::string dump(const json& document) {
  return document.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace bramblet::StoreJson
