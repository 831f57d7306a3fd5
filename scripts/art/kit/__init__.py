"""What the art scripts share: the palette, shapes and file writers. Only the standard library is used."""
