// The application object. (being written)
