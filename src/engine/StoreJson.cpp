#include "engine/StoreJson.h"

#include "platform/core/BoundedJson.h"

namespace bramblet::StoreJson {

using json = nlohmann::json;

json parse(std::string_view bytes) { return BoundedJson::parse(bytes, maxDepth); }

std::string dump(const json& document) {
  return document.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace bramblet::StoreJson
