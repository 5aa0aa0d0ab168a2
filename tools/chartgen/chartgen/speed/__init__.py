"""The speed-chart designer: rows laid band by band by integer programs."""
