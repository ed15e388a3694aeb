#!/usr/bin/python3
# What a screen reader finds of one application over AT-SPI: each accessible object reachable
# from its windows, one a line, as "depth<TAB>role<TAB>name".
#
#   road-screen-reader.py APPLICATION
import sys

import pyatspi


def walk(node, depth):
    print(f"{depth}\t{node.getRoleName()}\t{node.name}", flush=False)
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            walk(child, depth + 1)


for application in pyatspi.Registry.getDesktop(0):
    if application is not None and application.name == sys.argv[1]:
        walk(application, 0)
