"""The checks of tests/probe_test.py, one module for each section of tests/README.md."""
