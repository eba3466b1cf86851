#!/usr/bin/python3
"""Runs Orca, the screen reader, with what it says written to a file line by line.

    orca_speech.py <log>

Orca's own debug file is block-buffered, so a test reading it would see what was said only much
later, or never if Orca is stopped. Here the debug file is opened line-buffered before Orca starts,
at the level that records each utterance ("SPEECH OUTPUT: '...'"), and Orca then runs as its own
command does, beside any other Orca on the machine.
"""
import runpy
import sys

from orca import debug

debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1, encoding="utf-8")
# Orca's command counts as another instance every process of this user named "orca" on the
# machine, and refuses to start beside one (or, with --replace, kills it): another test run's
# Orca, or the developer's own screen reader. This Orca has a session bus of its own with no
# other screen reader on it, so it neither looks for others nor takes the name they are found by.
command = runpy.run_path("/usr/bin/orca", run_name="orca_command")["main"].__globals__
command["otherOrcas"] = lambda: []
command["setProcessName"] = lambda name: None
sys.argv = ["orca"]
sys.exit(command["main"]())
