#!/usr/bin/python3
"""Runs Orca, the screen reader, with what it says written to a file line by line.

    orca_speech.py <log>

Orca's own debug file is block-buffered, so a test reading it would see what was said only much
later, or never if Orca is stopped. Here the debug file is opened line-buffered before Orca starts,
at the level that records each utterance ("SPEECH OUTPUT: '...'"), and Orca then runs as its own
command does.
"""
import runpy
import sys

from orca import debug

debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1, encoding="utf-8")
sys.argv = ["orca", "--replace"]
runpy.run_path("/usr/bin/orca", run_name="__main__")
