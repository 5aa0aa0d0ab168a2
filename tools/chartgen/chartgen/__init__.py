"""Offline chart-table generator: catalogue -> constrained fit -> C++ table."""
