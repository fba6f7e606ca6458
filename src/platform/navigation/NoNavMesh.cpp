// A build without Recast (the browser): no mesh, so every walker walks straight.
#include "platform/navigation/NavMesh.hpp"

namespace ft {

std::unique_ptr<NavMesh> NavMesh::Build(const NavGeometry& /*geometry*/,
                                        const NavAgent& /*agent*/) {
  return nullptr;
}

std::unique_ptr<NavMesh> NavMesh::Load(std::vector<unsigned char> /*data*/) {
  return nullptr;
}

bool NavMesh::BuiltIn() {
  return false;
}

}  // namespace ft
