"""The project's own Python modules, run with python/ on PYTHONPATH (python/Python.cmake, tools/require.sh)."""
