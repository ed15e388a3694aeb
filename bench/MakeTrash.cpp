// bramblet-make-trash TRASH_FOLDER flat|nested: writes a benchmark Trash.
#include <cstdio>
#include <exception>

#include "TrashGenerator.h"

int main(int argc, char** argv) {
  bramblet::bench::TrashLayout layout;
  if (argc != 3 || !bramblet::bench::parseLayout(argv[2], layout)) {
    std::fprintf(stderr, "usage: %s TRASH_FOLDER flat|nested\n", argv[0]);
    return 2;
  }
  try {
    bramblet::bench::makeTrash(argv[1], layout);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
