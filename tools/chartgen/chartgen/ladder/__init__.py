"""The ladder-chart designer."""
