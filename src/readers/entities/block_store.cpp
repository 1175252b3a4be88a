/*
 * Keeps block definitions by name in a map whose std::less<> lets find look them up by
 * string_view.
 */
#include "readers/entities/block_store.h"

namespace polydump {

BlockDefinition* BlockStore::define(std::string_view name, Vector3 base) {
  const auto [at, added] = blocks_.try_emplace(std::string(name));
  // A name already defined gives null, and the first definition stays.
  if (!added) return nullptr;
  at->second.base = base;
  return &at->second;
}

const BlockDefinition* BlockStore::find(std::string_view name) const {
  const auto at = blocks_.find(name);
  return at == blocks_.end() ? nullptr : &at->second;
}

}  // namespace polydump
