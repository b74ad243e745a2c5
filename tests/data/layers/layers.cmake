# Two layers: high may use low, low may use nothing.
set(LAYER_ROOTS app)
set(LAYERS
    "app/low:"
    "app/high: app/low")
