"""Procedural asset generator for quorvel: models, images and sounds.

Everything the game reads from Models/, Models/Lens Flare/ and Sound/ is
synthesised here from fixed seeds, so a run always writes the same bytes.
"""
